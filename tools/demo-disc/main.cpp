// SPDX-License-Identifier: GPL-3.0-or-later
// make-demo-disc OUTDIR: writes a demo audio CD image, OUTDIR/demo.cue and OUTDIR/demo.bin.
#include <cstdio>
#include <string>

#include "tools/demo-disc/DemoDisc.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo-disc OUTDIR\n");
        return 2;
    }
    std::string error;
    if (!vantor::WriteDemoDisc(argv[1], error)) {
        std::fprintf(stderr, "make-demo-disc: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s/demo.cue\n", argv[1]);
    return 0;
}
