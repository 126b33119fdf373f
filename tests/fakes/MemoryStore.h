// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "player/PlayListStore.h"
#include "player/StoreRecords.h"

namespace vantor {

// The saved play lists without a file: `lines` are the store's lines, most recent first, as the
// file would hold them. Counts the calls so tests can tell whether the player used the store.
class MemoryStore : public PlayListStore {
public:
    MemoryStore() = default;
    explicit MemoryStore(std::vector<std::string> initial) : lines(std::move(initial)) {}

    std::string load(const std::string& key) override {
        ++loads;
        return ListFor(lines, key);
    }
    void save(const std::string& key, const std::string& list) override {
        ++saves;
        lines = WithListFirst(lines, key, list);
    }

    std::vector<std::string> lines;
    int loads = 0;
    int saves = 0;
};

}  // namespace vantor
