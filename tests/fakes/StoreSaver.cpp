// SPDX-License-Identifier: GPL-3.0-or-later
// Saves play orders into the store of a folder the way the player does (FileStore), for tests
// that run it as a second copy of the program, kill it in the middle of a save, or make its file
// system fail it:
//   store-saver FOLDER keys LETTER COUNT  saves COUNT keys LETTER0000000.. one after another,
//                                         each with ListFor(its number); exit 1 if one is lost
//   store-saver FOLDER loop KEY           writes "r" on its standard output, then saves KEY
//                                         with ListFor(1), ListFor(2), ... until killed
//   store-saver FOLDER refused ERROR KEY  saves KEY once with ListFor(1) on a file system that
//                                         refuses it: EROFS or EACCES every change, ENOSPC
//                                         every new file; the box's text on its standard
//                                         output; exit 1 if it is lost
//   store-saver FOLDER held KEY           saves KEY once with ListFor(1), which its files too
//                                         small to grow past 128 bytes lose, and keeps the box
//                                         that says so open: writes "b" on its standard output
//                                         when the box comes, then waits until killed

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fakes/FileSizeLimit.h"
#include "fakes/FileSystemRefusal.h"
#include "fakes/StoreSaves.h"
#include "player/FileStore.h"
#include "ui/MessageBoxes.h"

namespace {

class SaysLostSaves : public vantor::MessageBoxes {
public:
    void show(const std::string& text, const std::string&) override {
        std::fprintf(toOutput ? stdout : stderr, "store-saver: %s\n", text.c_str());
        std::fflush(stdout);
        lost = true;
        if (keepOpen) {
            // As a user who has not yet pressed OK.
            if (::write(STDOUT_FILENO, "b", 1) != 1)
                std::_Exit(1);
            for (;;) ::pause();
        }
    }
    bool lost = false;
    bool keepOpen = false;
    bool toOutput = false;
};

bool Refuse(const std::string& error) {
    if (error == "EROFS")
        return vantor::RefuseFileSystem(vantor::Refusal::Changes, EROFS);
    if (error == "EACCES")
        return vantor::RefuseFileSystem(vantor::Refusal::Changes, EACCES);
    if (error == "ENOSPC")
        return vantor::RefuseFileSystem(vantor::Refusal::NewFiles, ENOSPC);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr,
                     "usage: store-saver FOLDER keys LETTER COUNT | FOLDER loop KEY | "
                     "FOLDER refused ERROR KEY | FOLDER held KEY\n");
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
    if (mode == "refused" && argc == 5) {
        if (!Refuse(argv[3])) {
            std::fprintf(stderr, "store-saver: the file system cannot be made to refuse here\n");
            return 3;
        }
        boxes.toOutput = true;
        store.save(argv[4], vantor::storesaves::ListFor(1));
        return boxes.lost ? 1 : 0;
    }
    if (mode == "held" && argc == 4) {
        boxes.keepOpen = true;
        const vantor::FileSizeLimit limit(128);
        store.save(argv[3], vantor::storesaves::ListFor(1));
        return 1;  // the save was kept after all
    }
    return 2;
}
