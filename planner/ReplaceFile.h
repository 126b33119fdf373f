#pragma once

#include <string>
#include <string_view>

namespace vantor {

// Replaces the whole content of the file at `path` with `bytes`, atomically: the new content goes
// to a temporary file in the same folder that is then renamed over the old one, so an interrupted
// write leaves the old file as it was. A symbolic link at `path` is followed to its final target,
// which is the file replaced (created when missing), so the user's link stays a link. False when
// nothing was written (no path, no folder, no permission, disk full); the old file is then
// untouched.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// Where ReplaceFile(path) writes: `path` with every symbolic link on the last step followed.
std::string ReplacedFilePath(const std::string& path);

}  // namespace vantor
