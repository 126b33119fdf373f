// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the program killed (SIGKILL) at random points of its saves, some hundreds of times,
// with a short store and a 100,000-line one: every time the store is the old file or the new one,
// whole, and whatever the kill left beside it is gone after the next start's save.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fakes/ChildProcess.h"
#include "fakes/StoreSaves.h"
#include "fakes/TempFolder.h"
#include "files/RegularFile.h"
#include "files/ReplaceFile.h"
#include "player/FileStore.h"

namespace vantor {
namespace {

using storesaves::KeyFor;
using storesaves::ListFor;
using storesaves::NumberOf;

constexpr const char* kSavedKey = "Z0000000";

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// The store's bytes, read in one go (a 100,000-line store byte by byte takes long with the
// sanitizers).
std::string StoreBytes(const TempFolder& folder) {
    const Outcome<std::string> bytes =
        ReadRegularFile(folder.path("cd-vantor.dat"), std::size_t{64} << 20);
    return bytes ? *bytes : "";
}

// Whether `bytes` is `base` (no save has ended) or a save's whole result: the saved key's line,
// with one of the saver's lists, before `base`.
bool OldOrNewWhole(const std::string& bytes, const std::string& base) {
    if (bytes == base)
        return true;
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string::npos || bytes.compare(end + 2, std::string::npos, base) != 0)
        return false;
    const std::string line = bytes.substr(0, end);
    return line.starts_with(kSavedKey) && NumberOf(line.substr(8)).has_value();
}

TEST(StoreKill, AStoreKilledInTheMiddleOfASaveIsTheOldOrTheNewFileWhole) {
    const struct {
        const char* name;
        long lines;
        int kills;
        std::chrono::microseconds longestWait;  // a few saves of this store
    } stores[] = {
        {"a short store", 3, 200, std::chrono::microseconds(20'000)},
        {"a 100,000-line store", 100'000, 100, std::chrono::microseconds(350'000)},
    };
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (const auto& store : stores) {
        SCOPED_TRACE(store.name);
        TempFolder folder;
        std::string base;
        for (long n = 0; n < store.lines; ++n) base += KeyFor('S', n) + ListFor(n) + "\r\n";
        folder.write("cd-vantor.dat", base);
        int newFiles = 0;
        int locks = 0;
        int emptyLocks = 0;
        for (int kill = 0; kill < store.kills; ++kill) {
            {
                ChildProcess saver({STORE_SAVER, folder.path().string(), "loop", kSavedKey});
                ASSERT_TRUE(saver.awaitByte()) << "the saver started";
                std::this_thread::sleep_for(std::chrono::microseconds(
                    std::uniform_int_distribution<long>(0, store.longestWait.count())(random)));
                saver.kill();
                saver.wait();
            }
            ASSERT_TRUE(OldOrNewWhole(StoreBytes(folder), base)) << "kill " << kill;
            for (const std::string& name : Names(folder.path())) {
                if (IsReplacementName("cd-vantor.dat", name))
                    ++newFiles;
                if (name == "cd-vantor.dat.lock")
                    ++(std::filesystem::file_size(folder.path() / name) == 0 ? emptyLocks : locks);
            }
            // The next start: its save goes through, and takes away what the kill left.
            FileStore next(folder.path());
            next.save(kSavedKey, ListFor(0));
            ASSERT_EQ(StoreBytes(folder), std::string(kSavedKey) + ListFor(0) + "\r\n" + base);
            ASSERT_EQ(Names(folder.path()), std::vector<std::string>{"cd-vantor.dat"});
        }
        std::printf("%s: %d kills; left beside the store: %d new files, %d locks, %d empty locks\n",
                    store.name, store.kills, newFiles, locks, emptyLocks);
    }
}

}  // namespace
}  // namespace vantor
