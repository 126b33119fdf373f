#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace vantor {

// Why a file of mode `mode` (st_mode) is not read as a file, as a phrase to follow a name: "it is a
// folder", "it is a pipe (not a regular file)", ...; empty for a regular file.
std::string NotARegularFile(mode_t mode);

// Opens `path` for reading without waiting for anything: non-blocking (a pipe would wait for a
// writer, a device for its medium) until fstat() shows a regular file, then blocking again. With
// `create`, a missing file is made empty first (mode 0666 less the umask), through a link to a
// missing file too. The descriptor, which the caller closes, and its status in `info`; -1 when
// there is no regular file there, `why` then saying so as a phrase ("no such file", "it is a
// folder", "it is a link to a missing file", "it is a socket (not a regular file)", ...).
int OpenRegularFile(const std::string& path, bool create, struct stat& info, std::string& why);

// The whole content of the regular file at `path` (see OpenRegularFile), when it is at most
// `limit` bytes long and reads whole; nullopt with `why` otherwise.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit,
                                           std::string& why, bool create = false);

// Whether `path` can be read as a regular file now (opened as above and closed again); `why`
// says why not.
bool IsReadableRegularFile(const std::string& path, std::string& why);

}  // namespace vantor
