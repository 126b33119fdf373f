#pragma once

#include "player/MessageBoxes.h"

class QWidget;

namespace vantor {

// Message boxes shown with Qt: modal, one OK button, the text exactly as given (plain text, so
// line feeds and leading spaces stay and nothing is read as markup).
class QtMessageBoxes : public MessageBoxes {
public:
    // Boxes are centred on `parent` when one is given; it may be set later.
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void show(const std::string& text, const std::string& title) override;

private:
    QWidget* parent_;
};

}  // namespace vantor
