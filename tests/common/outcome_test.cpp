// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Outcome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

namespace vantor {
namespace {

// Exercises Outcome, which carries either a value or a Problem, with notes beside either one. Half
// supplies both results: an even number gives its half, an odd one a Malformed problem whose
// reason names the number. The other tests build outcomes directly, then follow notes and line
// numbers through them, pass a failure from one value type to another, sort errno values into
// kinds and move out a value that has no copy.
Outcome<int> Half(int n) {
    if (n % 2 != 0)
        return Problem{Failure::Malformed, "odd: " + std::to_string(n)};
    return n / 2;
}

TEST(OutcomeTest, HoldsEitherTheValueOrTheProblem) {
    const Outcome<int> good = Half(8);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(*good, 4);
    const Outcome<int> bad = Half(3);
    // Tested as a bool here, where the good result was asked through ok(), so both ways of asking
    // are covered.
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.failure(), Failure::Malformed);
    EXPECT_EQ(bad.reason(), "odd: 3");
}

TEST(OutcomeTest, NotesComeWithSuccessAndFailureAlike) {
    Outcome<std::string> guessed = std::string("cdda.bin");
    guessed.note("read cdda.bin for CDDA.BIN");
    ASSERT_TRUE(guessed.ok());
    EXPECT_EQ(guessed.notes(), Notes{{"read cdda.bin for CDDA.BIN"}});

    // The note is added to a temporary and the result kept, so reason and note must both survive
    // the chained call.
    const Status refused = Status(Problem{Failure::Refused, "read-only file system"}).note("kept");
    EXPECT_EQ(refused.reason(), "read-only file system");
    EXPECT_EQ(refused.notes(), Notes{{"kept"}});
}

TEST(OutcomeTest, PassesALowerFailureUpWithItsNotes) {
    Outcome<int> lower = Problem{Failure::NotFound, "no such file"};
    lower.note("looked in the sheet's folder");
    // The value type changes from int to std::string; a failure has no value to convert, so only
    // the problem and the notes cross over.
    const Outcome<std::string> upper = Failed<std::string>(lower);
    ASSERT_FALSE(upper.ok());
    EXPECT_EQ(upper.failure(), Failure::NotFound);
    EXPECT_EQ(upper.reason(), "no such file");
    EXPECT_EQ(upper.notes(), lower.notes());
}

TEST(OutcomeTest, AProblemAndANoteMayNameTheLineTheyAreOn) {
    Outcome<int> parsed = Problem{Failure::Malformed, "INDEX comes before any TRACK", 4};
    parsed.note("unknown line skipped: \"ARRANGER\"", 2);
    EXPECT_EQ(parsed.problem().line, 4);
    EXPECT_EQ(parsed.notes(), (Notes{{"unknown line skipped: \"ARRANGER\"", 2}}));
    // A problem built without a line reports 0, which therefore means that no line is named.
    const Outcome<int> whole = Problem{Failure::Malformed, "not a CUE sheet"};
    EXPECT_EQ(whole.problem().line, 0);
}

TEST(OutcomeTest, TellsTheKindOfASystemError) {
    // Several errors share one kind. The last row passes 0, no error at all, and still gets a
    // failure kind, the same one as EIO.
    const struct {
        int error;
        Failure kind;
    } cases[] = {
        {ENOENT, Failure::NotFound}, {ENOTDIR, Failure::NotFound},   {EACCES, Failure::Refused},
        {EPERM, Failure::Refused},   {EROFS, Failure::Refused},      {EBUSY, Failure::Busy},
        {EAGAIN, Failure::Busy},     {ETIMEDOUT, Failure::TimedOut}, {ENOSPC, Failure::NoSpace},
        {EDQUOT, Failure::NoSpace},  {EFBIG, Failure::TooLarge},     {EIO, Failure::Unreadable},
        {0, Failure::Unreadable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOfErrno(c.error), c.kind) << c.error;
    }
}

TEST(OutcomeTest, MovesAValueThatCannotBeCopied) {
    Outcome<std::unique_ptr<int>> made = std::make_unique<int>(7);
    // value() is called on an rvalue so that the pointer is moved out; a unique_ptr could not be
    // copied from an lvalue.
    std::unique_ptr<int> taken = std::move(made).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 7);
}

}  // namespace
}  // namespace vantor
