// The floor the program's start and memory are measured against: an empty Qt Widgets window of
// the player's size, shown, and the event loop running until it is closed or killed.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("empty");
    window.resize(418, 283);
    window.show();
    return QApplication::exec();
}
