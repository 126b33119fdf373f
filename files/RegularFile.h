// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "common/Outcome.h"

namespace vantor {

// Whether a file of mode `mode` (st_mode) is read as a file: done for a regular file, else
// NotRegularFile with a phrase to follow a name: "it is a folder", "it is a pipe (not a regular
// file)", ...
Status CheckRegularFile(mode_t mode);

// A regular file open for reading: the descriptor, which the caller closes, and its status.
struct OpenedFile {
    int descriptor = -1;
    struct stat info {};
};

// Opens `path` for reading without waiting for anything: non-blocking (a pipe would wait for a
// writer, a device for its medium) until fstat() shows a regular file, then blocking again. With
// `create`, a missing file is made empty first (mode 0666 less the umask), through a link to a
// missing file too. When there is no regular file there, the problem says so as a phrase: "no
// such file", "it is a link to a missing file", "no such file: the name ends in a slash, which
// names a folder, and x.cue is a file", "no such file: /a/b is not a folder" (NotFound), "it is a
// folder", "it is a socket (not a regular file)" (NotRegularFile), or the system's own words,
// with the kind of its errno.
Outcome<OpenedFile> OpenRegularFile(const std::string& path, bool create);

// The whole content of the regular file at `path` (see OpenRegularFile), when it is at most
// `limit` bytes long (else TooLarge) and reads whole.
Outcome<std::string> ReadRegularFile(const std::string& path, std::size_t limit,
                                     bool create = false);

// Whether `path` can be read as a regular file now (opened as above and closed again).
Status IsReadableRegularFile(const std::string& path);

}  // namespace vantor
