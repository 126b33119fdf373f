// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/Outcome.h"
#include "player/PlayListStore.h"
#include "ui/MessageBoxes.h"

namespace vantor {

// The saved play lists in the file "cd-vantor.dat" of a folder (empty: the process's current
// folder, looked up at each access). The file is opened, used and closed within each call.
//
// - Every line is kept, however many there are; a line is read whole up to its end (CR LF or a
//   bare LF, the CR dropped), commas and quotes included.
// - Lines are written with CR LF.
// - The store is read only when it is a regular file, opened without waiting (a pipe or a device
//   in its place is never waited on) and made empty when missing. Anything else reads as empty.
// - A save makes the folder when it is missing (mode 0700, parents too) and holds the store's
//   lock (StoreLock) from its read to its write, so saves of two running copies never lose or
//   garble a line. It replaces the file atomically (ReplaceFile): a crash, a kill or a full disk
//   leaves the old file whole, and a store that is a link the user made is written through to the
//   link's target. A new file that a killed save left beside the store is removed by the next
//   save, or the first load of a run when no other copy is saving.
// - A store that can neither be created nor read (a read-only folder, a folder or a pipe in its
//   place) reads as empty, and a save then changes nothing. A store file marked read-only is read
//   but never replaced. The first save that cannot be kept is reported in a box on `boxes`, with
//   the default title, saying why (the system's own reason: a read-only file system, a full
//   disk, no permission); later ones are not (nothing is reported without `boxes`). The box comes
//   after the lock is released, so no other copy waits while it is open.
class FileStore : public PlayListStore {
public:
    explicit FileStore(std::filesystem::path dataDir = {}, MessageBoxes* boxes = nullptr);

    std::string load(const std::string& key) override;
    void save(const std::string& key, const std::string& list) override;

    // The lines of the last read, in file order; empty before the first.
    const std::vector<std::string>& StoreLines() const { return storeLines_; }
    // Where the store file is: the folder given at construction / "cd-vantor.dat".
    std::filesystem::path filePath() const;

private:
    // Creates the file when there is none, then reads it into StoreLines. Why not when the file
    // cannot be created or read whole; StoreLines is then empty.
    Status readStore();
    // The save itself, under the store's lock; why it was lost, with the store's path.
    Status write(const std::string& key, const std::string& list);
    // Says once that new play orders cannot be kept, because `reason`.
    void reportLostSave(const std::string& reason);

    std::filesystem::path dataDir_;
    MessageBoxes* boxes_;
    bool reported_ = false;
    bool tidied_ = false;  // what a killed save left has been removed
    std::vector<std::string> storeLines_;
};

}  // namespace vantor
