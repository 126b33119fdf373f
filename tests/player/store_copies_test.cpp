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

}  // namespace
}  // namespace vantor
