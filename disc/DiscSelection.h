// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "disc/DiscSource.h"

namespace vantor {

// The disc source for `drive`, the value of CDAUDIO_DRIVE (nullptr when unset):
//  - nullptr or empty: the system's default CD drive;
//  - a path ending in ".nrg" (any case): a Nero image, read through libcdio;
//  - a path ending in ".cue" or ".toc" (any case) or in a slash, any other regular file, or a
//    folder: a CUE sheet or cdrdao TOC image (a folder is an image that says it is a folder);
//  - anything else: the CD drive at that path.
// A path that does not exist, a drive without a disc or an image that cannot be read gives a
// source whose layout() is nullopt (and which notices a disc or file that turns up later).
// User-interface thread, at start-up; installs our libcdio log handler first.
std::unique_ptr<DiscSource> OpenDiscSource(const char* drive);

}  // namespace vantor
