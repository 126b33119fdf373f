// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vantor {

// What kind of failure a step met, for code that branches on it; the reason text (below) is for
// the user.
enum class Failure {
    NotFound,        // no such file, drive, track or record
    NotRegularFile,  // a folder, pipe, device, socket or link where a file should be
    Refused,         // there but not allowed: permissions, a read-only file system, a busy lock
    TimedOut,        // nothing answered in time
    Busy,            // in use by someone else; a later try may work
    Malformed,       // read, but not what it should be (a sheet's line, a JSON answer, a number)
    TooLarge,        // past a size the program will read
    Unsupported,     // understood, but not something the program plays or reads (MP3, a FIFO)
    Unreadable,      // the read itself failed (an I/O error, a file cut short)
    NoSpace,         // the disk is full
};

// The kind of failure a system call's `error` (errno) stands for: Unreadable for any it does not
// name.
constexpr Failure FailureOfErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return Failure::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return Failure::Refused;
        case EBUSY:
        case ETXTBSY:
        case EAGAIN:
            return Failure::Busy;
        case ETIMEDOUT:
            return Failure::TimedOut;
        case ENOSPC:
        case EDQUOT:
            return Failure::NoSpace;
        case EFBIG:
            return Failure::TooLarge;
        default:
            return Failure::Unreadable;
    }
}

// What a system call's `error` (errno) means, as a phrase for the user: in the program's own words
// for the errors a user meets when a file cannot be written, the system's text for the others.
inline std::string ReasonOfErrno(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "no permission";
        case EROFS:
            return "read-only file system";
        case ENOSPC:
            return "no space left on the disk";
        case EDQUOT:
            return "the disk quota is used up";
        default:
            return std::strerror(error);
    }
}

// A failure's kind with the reason to show, a phrase in the program's own words ("no such file",
// "it is a folder", "FILE needs a name and a type"); for a problem found on one line of a text
// read (a sheet), that line (1-based; 0 when it is the text as a whole or no text).
struct Problem {
    Failure kind;
    std::string reason;
    int line = 0;
};

// A note that comes with an answer, good or bad: a guess made, a warning, one line for the user
// ("read cdda.bin for CDDA.BIN"); `line` as a Problem's.
struct Note {
    std::string text;
    int line = 0;

    bool operator==(const Note&) const = default;
};
using Notes = std::vector<Note>;

// A value, or the problem that kept the step from giving one; either way with its notes. Built
// implicitly from either, so a step returns what it has: `return value;`, `return Problem{...};`.
template <class T>
class Outcome {
public:
    // Implicit, so that a step returns its value or its problem as it is.
    // NOLINTNEXTLINE(google-explicit-constructor)
    Outcome(T value) : content_(std::move(value)) {}
    // NOLINTNEXTLINE(google-explicit-constructor)
    Outcome(Problem problem) : content_(std::move(problem)) {}

    bool ok() const { return std::holds_alternative<T>(content_); }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const& { return std::get<T>(content_); }
    T& value() & { return std::get<T>(content_); }
    T&& value() && { return std::get<T>(std::move(content_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // Only when !ok().
    const Problem& problem() const { return std::get<Problem>(content_); }
    Failure failure() const { return problem().kind; }
    const std::string& reason() const { return problem().reason; }

    const Notes& notes() const { return notes_; }
    Outcome& note(std::string text, int line = 0) & {
        notes_.push_back({std::move(text), line});
        return *this;
    }
    Outcome&& note(std::string text, int line = 0) && {
        notes_.push_back({std::move(text), line});
        return std::move(*this);
    }
    // Carries over the notes of a step this one was built on.
    template <class U>
    Outcome& keepNotes(const Outcome<U>& earlier) {
        notes_.insert(notes_.end(), earlier.notes().begin(), earlier.notes().end());
        return *this;
    }

private:
    std::variant<T, Problem> content_;
    Notes notes_;
};

// The value of a step that gives nothing but success or its problem.
struct Done {};
using Status = Outcome<Done>;

// The same problem (kind and reason, no notes) as an outcome of another type, for a step that
// passes a lower step's failure up.
template <class T, class U>
Outcome<T> Failed(const Outcome<U>& failed) {
    Outcome<T> passed(failed.problem());
    passed.keepNotes(failed);
    return passed;
}

}  // namespace vantor
