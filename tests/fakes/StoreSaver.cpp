// Saves play orders into the store of a folder the way the player does (FileStore), for tests
// that run it as a second copy of the program or kill it in the middle of a save:
//   store-saver FOLDER keys LETTER COUNT  saves COUNT keys LETTER0000000.. one after another,
//                                         each with ListFor(its number); exit 1 if one is lost
//   store-saver FOLDER loop KEY           writes "r" on its standard output, then saves KEY
//                                         with ListFor(1), ListFor(2), ... until killed

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fakes/StoreSaves.h"
#include "player/FileStore.h"
#include "ui/MessageBoxes.h"

namespace {

class SaysLostSaves : public vantor::MessageBoxes {
public:
    void show(const std::string& text, const std::string&) override {
        std::fprintf(stderr, "store-saver: %s\n", text.c_str());
        lost = true;
    }
    bool lost = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 4) {
        std::fprintf(stderr, "usage: store-saver FOLDER keys LETTER COUNT | FOLDER loop KEY\n");
        return 2;
    }
    SaysLostSaves boxes;
    vantor::FileStore store(argv[1], &boxes);
    const std::string mode = argv[2];
    if (mode == "keys" && argc == 5) {
        const long count = std::strtol(argv[4], nullptr, 10);
        for (long n = 0; n < count && !boxes.lost; ++n)
            store.save(vantor::storesaves::KeyFor(argv[3][0], n), vantor::storesaves::ListFor(n));
        return boxes.lost ? 1 : 0;
    }
    if (mode == "loop" && argc == 4) {
        if (::write(STDOUT_FILENO, "r", 1) != 1)
            return 1;
        for (long n = 1;; n = n % 100000 + 1) store.save(argv[3], vantor::storesaves::ListFor(n));
    }
    return 2;
}
