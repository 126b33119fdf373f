// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vantor {

// The two calls of the platform's multimedia command-string interface, in the platform's shape:
// a command goes in, an answer comes back as a NUL-terminated text in the caller's buffer, and a
// non-zero status can be described into the same kind of buffer. On Windows these are the system's
// own; elsewhere our stand-in device answers them.
class MciPair {
public:
    virtual ~MciPair() = default;

    // Performs `command`; writes any answer (NUL-terminated, at most `length` characters including
    // the NUL) into `buffer`. Returns 0 on success, otherwise an error status.
    virtual std::uint32_t sendString(const char* command, char* buffer, unsigned length) = 0;

    // Writes the description of a non-zero `status` into `buffer` (NUL-terminated when it fits).
    // Returns false when the status is unknown.
    virtual bool getErrorString(std::uint32_t status, char* buffer, unsigned length) = 0;
};

}  // namespace vantor
