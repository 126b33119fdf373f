// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "device/MciCommand.h"

namespace vantor {
namespace {

// A pair that answers every command with a fixed buffer content and status, and records what
// MciCommand handed it.
class ScriptedPair : public MciPair {
public:
    std::string answerBytes;  // written into the buffer as is (may hold no NUL)
    std::uint32_t status = 0;
    std::string descriptionBytes;
    // False makes getErrorString fail and leave its buffer as it got it.
    bool knowsStatus = true;

    std::vector<std::string> commands;
    std::vector<unsigned> sendLengths;
    std::vector<std::uint32_t> describedStatuses;
    std::vector<unsigned> describeLengths;
    // Covers both calls: once a buffer arrives with a byte set, this stays false.
    bool bufferWasNulFilled = true;

    std::uint32_t sendString(const char* command, char* buffer, unsigned length) override {
        commands.emplace_back(command);
        sendLengths.push_back(length);
        // Looked at before the answer is written, as the copy would hide what the buffer held. The
        // copy adds no NUL, so an answer of 256 bytes leaves the buffer without one.
        bufferWasNulFilled = bufferWasNulFilled && AllNul(buffer, length);
        std::memcpy(buffer, answerBytes.data(), std::min<std::size_t>(answerBytes.size(), length));
        return status;
    }

    bool getErrorString(std::uint32_t s, char* buffer, unsigned length) override {
        describedStatuses.push_back(s);
        describeLengths.push_back(length);
        bufferWasNulFilled = bufferWasNulFilled && AllNul(buffer, length);
        if (!knowsStatus) {
            return false;
        }
        std::memcpy(buffer, descriptionBytes.data(),
                    std::min<std::size_t>(descriptionBytes.size(), length));
        return true;
    }

private:
    static bool AllNul(const char* buffer, unsigned length) {
        for (unsigned i = 0; i < length; ++i) {
            if (buffer[i] != '\0') {
                return false;
            }
        }
        return true;
    }
};

// On success the reply is the buffer up to its first NUL, or all of it when it holds none.
TEST(MciCommandTest, SuccessReplyIsTheBufferUpToItsFirstNul) {
    // Distinct ends show up a reply that is shifted or has lost its first or last character.
    std::string full(256, 'x');
    full[0] = 'a';
    full[255] = 'z';
    // The answer with a NUL inside is given its length, 8 + 1 + 7 = 16, since a string built from
    // the bare literal would end at the NUL.
    const struct {
        const char* name;
        std::string answer;
        std::string reply;
    } cases[] = {
        {"no answer", "", ""},
        {"answer ended by a NUL", std::string("09:30:10\0garbage", 16), "09:30:10"},
        {"full buffer without a NUL", full, full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPair pair;
        pair.answerBytes = c.answer;
        EXPECT_EQ(MciCommand(pair, "status cd length"), c.reply);
        ASSERT_EQ(pair.commands.size(), 1u);
        EXPECT_EQ(pair.commands[0], "status cd length");
        EXPECT_EQ(pair.sendLengths[0], 256u);
        EXPECT_TRUE(pair.bufferWasNulFilled);
        EXPECT_TRUE(pair.describedStatuses.empty());
    }
}

TEST(MciCommandTest, CommandIsPassedWithoutTheCallersTail) {
    ScriptedPair pair;
    const std::string text = "stop cd and more";
    // The view covers 7 characters of a longer text with no NUL after them. sendString takes a C
    // string, so a pointer into the text would send "stop cd and more".
    MciCommand(pair, std::string_view(text).substr(0, 7));
    EXPECT_EQ(pair.commands.at(0), "stop cd");
}

TEST(MciCommandTest, FailureReplacesPartialAnswerWithDescription) {
    ScriptedPair pair;
    pair.answerBytes = std::string(256, 'p');  // a partial answer filling the whole buffer
    pair.status = 263;
    pair.descriptionBytes = std::string("Drive not ready\0", 16);
    EXPECT_EQ(MciCommand(pair, "seek cd to 9:00"), "Drive not ready");
    ASSERT_EQ(pair.describedStatuses.size(), 1u);
    EXPECT_EQ(pair.describedStatuses[0], 263u);
    EXPECT_EQ(pair.describeLengths[0], 256u);
    // Holds for the description's buffer too, so none of the 256 partial characters may still be
    // in it.
    EXPECT_TRUE(pair.bufferWasNulFilled);
}

// Statuses whose low 16 bits are 0, or that do not fit a signed 16-bit number, are still
// failures, described by their full value; a failure without a description never reads as an
// empty (successful) reply.
TEST(MciCommandTest, EveryNonZeroStatusIsAFailureWithNonEmptyReply) {
    struct Case {
        const char* name;
        std::uint32_t status;
        bool knowsStatus;
        std::string description;
        std::string reply;
    };
    // 0x10000 cut to 16 bits would be 0 and pass for success; 40000 read as a signed 16-bit number
    // would be -25536. A missing and an empty description both give the full status in decimal,
    // 0x10000 as 65536.
    const Case cases[] = {
        {"low word zero", 0x10000, true, "High word error", "High word error"},
        {"beyond 16 bits", 40000, true, "Beyond sixteen bits", "Beyond sixteen bits"},
        {"all bits", 0xFFFFFFFF, true, "All bits", "All bits"},
        {"no description", 277, false, "", "Device error 277"},
        {"low word zero, no description", 0x10000, false, "", "Device error 65536"},
        {"empty description", 278, true, "", "Device error 278"},
        {"description of a full 256 characters", 300, true, std::string(256, 'd'),
         std::string(256, 'd')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPair pair;
        pair.answerBytes = "partial";
        pair.status = c.status;
        pair.knowsStatus = c.knowsStatus;
        pair.descriptionBytes = c.description;
        EXPECT_EQ(MciCommand(pair, "status cd length"), c.reply);
        ASSERT_EQ(pair.describedStatuses.size(), 1u);
        EXPECT_EQ(pair.describedStatuses[0], c.status);
    }
}

TEST(MciCommandTest, ChannelSendsThroughThePair) {
    ScriptedPair pair;
    pair.answerBytes = "61000";
    MciChannel channel(pair);
    EXPECT_EQ(channel.send("status cd position"), "61000");
    EXPECT_EQ(pair.commands.at(0), "status cd position");
}

}  // namespace
}  // namespace vantor
