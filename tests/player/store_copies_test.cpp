// SPDX-License-Identifier: GPL-3.0-or-later
// Two running copies of the program saving into one store at once: with the store's lock, no
// save is lost and no line garbled. Without it, 6 runs in 60 lost or garbled lines.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fakes/ChildProcess.h"
#include "fakes/StoreSaves.h"
#include "fakes/TempFolder.h"

namespace vantor {
namespace {

using storesaves::KeyFor;
using storesaves::ListFor;

constexpr long kSaves = 1000;  // by each copy

TEST(StoreCopies, TwoCopiesSavingAThousandTimesEachAtOnceLoseNoLineAndGarbleNone) {
    TempFolder folder;
    const std::string count = std::to_string(kSaves);
    int statuses[2] = {};
    {
        // Both processes are started before either is waited for, so their saves overlap. Waiting
        // inside this block collects both exit statuses before the file is read.
        ChildProcess first({STORE_SAVER, folder.path().string(), "keys", "A", count});
        ChildProcess second({STORE_SAVER, folder.path().string(), "keys", "B", count});
        statuses[0] = first.wait();
        statuses[1] = second.wait();
    }
    for (int status : statuses) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a save was lost (said on the standard error)";
    }

    const std::string bytes = folder.read("cd-vantor.dat");
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    std::map<std::string, int> seen;
    // Walks the file line by line, stepping two bytes over each CR LF. The check on the file's
    // ending means the last line is closed as well.
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = bytes.substr(start, end - start);
        start = end + 2;
        ASSERT_GE(line.size(), 8u) << "a garbled line: " << line;
        const std::string key = line.substr(0, 8);
        // The first character names the copy and the other seven hold the save's number. The list
        // is computed again from that number, so a line mixed from two saves does not match.
        const long number = std::stol(key.substr(1));
        EXPECT_TRUE(key[0] == 'A' || key[0] == 'B') << line;
        EXPECT_EQ(line, key + ListFor(number)) << "a garbled line";
        ++seen[key];
    }
    for (char copy : {'A', 'B'}) {
        for (long n = 0; n < kSaves; ++n) {
            // Looking up a missing key adds it with a count of 0, so a lost line fails here and a
            // repeated one gives 2.
            EXPECT_EQ(seen[KeyFor(copy, n)], 1) << KeyFor(copy, n) << " lost or repeated";
        }
    }
    // All expected keys are in the map by now, lost ones included, so a larger size means a key
    // that neither copy should have written.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(2 * kSaves));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"cd-vantor.dat"}) << "no lock or new file left";
}

// A copy whose save is lost says so in a box and waits there for its user: the other copy, whose
// disk has room, saves at once meanwhile (it waited out its patience and lost its save while the
// first held the store's lock across its box).
TEST(StoreCopies, ACopyWhoseBoxIsOpenAboutALostSaveKeepsNoOtherCopyWaiting) {
    TempFolder folder;
    // More than the held copy may write (128 bytes), so its save is lost under the lock.
    std::string lines;
    for (long n = 0; n < 12; ++n) lines += KeyFor('C', n) + ListFor(n) + "\r\n";
    folder.write("cd-vantor.dat", lines);

    ChildProcess held({STORE_SAVER, folder.path().string(), "held", "H0000000"});
    ASSERT_TRUE(held.awaitByte()) << "the held copy's save was kept";
    ChildProcess other({STORE_SAVER, folder.path().string(), "keys", "B", "1"});
    const int status = other.wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other copy's save was lost";
    EXPECT_TRUE(held.running()) << "the box was closed before the other copy saved";
    EXPECT_EQ(folder.read("cd-vantor.dat"), KeyFor('B', 0) + ListFor(0) + "\r\n" + lines);
}

}  // namespace
}  // namespace vantor
