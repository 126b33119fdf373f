// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vantor::fuzz {

// The properties one input broke. The fuzz targets abort on any, which libFuzzer reports as a
// crash and keeps the input; the ordinary tests run the same checks on the inputs kept in
// tests/fixtures and expect none.
class Broken {
public:
    // Notes `condition` as broken when it is false; returns it, so a check that later ones rely
    // on can end the checking.
    bool check(bool holds, const char* file, int line, const char* condition) {
        if (!holds) {
            what_.push_back(std::string(file) + ":" + std::to_string(line) + ": " + condition);
        }
        return holds;
    }
    const std::vector<std::string>& what() const { return what_; }

    void abortIfAny() const {
        for (const std::string& property : what_) {
            std::fprintf(stderr, "property broken: %s\n", property.c_str());
        }
        if (!what_.empty()) {
            std::abort();
        }
    }

private:
    std::vector<std::string> what_;
};

}  // namespace vantor::fuzz

#define FUZZ_PROPERTY(broken, condition) \
    (broken).check(static_cast<bool>(condition), __FILE__, __LINE__, #condition)
