// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace vantor {

// The saved play lists: one line per disc in "cd-vantor.dat", the disc's key (its tmsf length,
// 8 characters up to 99 minutes, more past them) followed by its play list text, the most
// recently saved disc first.
// Lines end in CR LF. Callers see no failure: an unreadable store reads as empty, and a save that
// cannot be written leaves the file as it was (a store may tell the user so itself).
class PlayListStore {
public:
    virtual ~PlayListStore() = default;
    // The list remembered under `key`, or the empty text.
    virtual std::string load(const std::string& key) = 0;
    // Remembers `list` under `key`: that line first, earlier lines of the same key dropped.
    virtual void save(const std::string& key, const std::string& list) = 0;
};

}  // namespace vantor
