// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the planner's time entry and its Change Maximum answer must keep, through the form's
// handlers with fake dialogs. Each line of the input is one thing the user does:
//   max TEXT     Change Maximum, answering TEXT
//   delay        the 3-second option
//   remove N     selects line N (as the window can: -1 for none, up to one past the end) and
//                removes it
//   up N, down N selects line N so too and moves it one place
//   undo         Edit > Undo
//   anything     typed into the entry box, then Add
// The totals must always be those of the list and add up to the maximum, and every time read must
// be one that can be shown and read back.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Property.h"
#include "fakes/FakePlannerDialogs.h"
#include "planner/ListLine.h"
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/PlannerTime.h"

namespace vantor::fuzz {

namespace plannerscript {

// What reading a time promises, and that a whole number of seconds shown reads back as itself.
inline void CheckTime(std::string_view text, Broken& broken) {
    const PlannerTime time = ReadPlannerTime(text);
    if (!time.valid) {
        return;
    }
    const double seconds = time.seconds();
    FUZZ_PROPERTY(broken, time.s <= 59);
    FUZZ_PROPERTY(broken, std::isfinite(seconds) && std::fabs(seconds) <= kLargestPlannerSeconds);

    const double whole = RoundHalfEven(seconds);
    FUZZ_PROPERTY(broken, whole == std::trunc(whole));
    FUZZ_PROPERTY(broken, std::fabs(whole - seconds) <= 0.5);
    if (std::fabs(whole - seconds) == 0.5) {
        FUZZ_PROPERTY(broken, std::fmod(whole, 2) == 0);
    }

    const auto count = static_cast<long long>(whole);
    const std::string shown = PlannerTimeText(count);
    if (count >= 0) {
        const PlannerTime back = ReadPlannerTime(shown + " ");
        FUZZ_PROPERTY(broken, back.valid && back.seconds() == whole);
    } else {
        FUZZ_PROPERTY(broken, shown == "-" + PlannerTimeText(-count));
    }
}

struct Totals {
    long long max, left, used;
    bool operator==(const Totals&) const = default;
};

inline Totals TotalsOf(const Planner& planner) {
    return {planner.MaxSeconds, planner.LeftSeconds, planner.UsedSeconds};
}

inline void Add(Planner& planner, FakePlannerDialogs& dialogs, std::string_view text,
                Broken& broken) {
    CheckTime(text, broken);
    Form1& form = planner.form();
    const std::size_t lines = form.List1.size();
    const std::size_t messages = dialogs.messages.size();
    const Totals before = TotalsOf(planner);
    form.Text1 = text;
    planner.Command1Click();
    if (text.empty()) {
        FUZZ_PROPERTY(broken, form.List1.size() == lines && TotalsOf(planner) == before);
        return;
    }
    if (dialogs.messages.size() > messages) {
        FUZZ_PROPERTY(broken, dialogs.messages.back().text == kInvalidTime);
        FUZZ_PROPERTY(broken, form.List1.size() == lines && TotalsOf(planner) == before);
        return;
    }
    FUZZ_PROPERTY(broken, form.List1.size() == lines + 1);
    FUZZ_PROPERTY(broken, form.List1.back().size() >= 2 && form.List1.back()[0] == '\t');
    FUZZ_PROPERTY(broken, form.Text1.empty());
    FUZZ_PROPERTY(broken, form.Label5 == PlannerTimeText(planner.UsedSeconds));
    FUZZ_PROPERTY(broken, form.Label7 == PlannerTimeText(planner.LeftSeconds));
}

inline void ChangeMaximum(Planner& planner, FakePlannerDialogs& dialogs, std::string_view answer,
                          Broken& broken) {
    const long long max = planner.MaxSeconds;
    const std::string label = planner.form().Label8;
    dialogs.answers.emplace_back(answer);
    planner.Command2Click();
    FUZZ_PROPERTY(broken, dialogs.answers.empty());
    FUZZ_PROPERTY(broken, planner.MaxSeconds >= 0 &&
                              planner.MaxSeconds <= static_cast<long long>(kLargestPlannerSeconds));
    if (planner.MaxSeconds != max) {
        FUZZ_PROPERTY(broken, planner.form().Label8 == answer);
    } else if (planner.form().Label8 != label) {
        FUZZ_PROPERTY(broken, planner.form().Label8 == answer);
    }
}

// A selection as the window can make one: a line of the list or none (-1), and one past the end
// to try the edge.
inline int LineNumber(const Planner& planner, std::string_view text) {
    int index = -1;
    std::from_chars(text.data(), text.data() + text.size(), index);
    return std::clamp(index, -1, static_cast<int>(planner.form().List1.size()));
}

inline void Remove(Planner& planner, std::string_view number, Broken& broken) {
    const int index = LineNumber(planner, number);
    Form1& form = planner.form();
    const std::size_t lines = form.List1.size();
    form.List1Index = index;
    planner.Command3Click();
    const bool selected = index >= 0 && static_cast<std::size_t>(index) < lines;
    FUZZ_PROPERTY(broken, form.List1.size() == (selected ? lines - 1 : lines));
}

// The totals of the list as it stands: each time rounded, halves to even, and 3 seconds a line
// with the delay option; nullopt when a line's time cannot be read.
inline std::optional<long long> UsedByTheList(const Planner& planner) {
    long long used = 0;
    for (const std::string& line : planner.form().List1) {
        const PlannerTime time = ReadListLineTime(line);
        if (!time.valid) {
            return std::nullopt;
        }
        used += static_cast<long long>(RoundHalfEven(time.seconds())) +
                (planner.form().delayChecked ? 3 : 0);
    }
    return used;
}

}  // namespace plannerscript

// Runs `script` on a loaded planner.
inline void CheckPlannerScript(std::string_view script, Broken& broken) {
    using namespace plannerscript;
    FakePlannerDialogs dialogs;
    Planner planner(dialogs.all(), "");
    planner.Load();

    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);

        if (line.substr(0, 4) == "max ") {
            ChangeMaximum(planner, dialogs, line.substr(4), broken);
        } else if (line == "delay") {
            planner.delayClick();
        } else if (line.substr(0, 7) == "remove ") {
            Remove(planner, line.substr(7), broken);
        } else if (line.substr(0, 3) == "up ") {
            planner.form().List1Index = LineNumber(planner, line.substr(3));
            planner.moveupClick();
        } else if (line.substr(0, 5) == "down ") {
            planner.form().List1Index = LineNumber(planner, line.substr(5));
            planner.movedownClick();
        } else if (line == "undo") {
            planner.undoClick();
        } else {
            Add(planner, dialogs, line, broken);
        }
        if (!FUZZ_PROPERTY(broken,
                           planner.UsedSeconds + planner.LeftSeconds == planner.MaxSeconds)) {
            return;
        }
        if (const std::optional<long long> used = UsedByTheList(planner)) {
            FUZZ_PROPERTY(broken, planner.UsedSeconds == *used);
        }
    }
}

}  // namespace vantor::fuzz
