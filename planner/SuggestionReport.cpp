// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/SuggestionReport.h"

#include "planner/PlannerTime.h"

namespace vantor {

namespace {

// Puts a suggestion into words: the two reports with plain line feeds for showing, SidesFileText
// with CR LF for a file. Songs arrive as indices and are looked up in `list`, so each index must
// lie within that same list. Totals come from the seconds given with the suggestion and are not
// added up again from the lines; unused time is always the side less those seconds.
std::string Songs(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " song" : " songs");
}

std::string Seconds(long long count) {
    return std::to_string(count) + (count == 1 ? " second" : " seconds");
}

// `what` must end in a space, as the time follows it directly.
std::string Heading(const std::string& what, long long side, bool gaps) {
    return what + PlannerTimeText(side) + (gaps ? " (3 seconds counted between songs)\n" : "\n");
}

// A titled group of lines after an empty line; nothing when there are none, unless `always`.
std::string Group(const std::string& title, const std::vector<std::string>& list,
                  const std::vector<std::size_t>& lines, bool always = false) {
    // The sides pass `always`, so a side without songs still shows its heading and its unused
    // time.
    if (lines.empty() && !always)
        return "";
    std::string text = "\n" + title + "\n";
    for (const std::size_t i : lines) text += list[i] + "\n";
    return text;
}

std::string Filled(const std::vector<std::size_t>& songs, long long seconds, long long side) {
    return Songs(songs.size()) + ", " + PlannerTimeText(seconds) + ", unused " +
           PlannerTimeText(side - seconds);
}

}  // namespace

std::string BestFillReport(const std::vector<std::string>& list, const BestFillPicture& fill,
                           long long side, bool gaps) {
    std::string text = Heading("Best fill of ", side, gaps);
    text += Group("Chosen: " + Songs(fill.chosen.size()) + ", " + PlannerTimeText(fill.seconds),
                  list, fill.chosen);
    text += Group("Left out: " + Songs(fill.leftOut.size()), list, fill.leftOut);
    // These songs are in neither count above, so the two counts can add up to less than the list.
    text += Group("Not counted, as their time cannot be read:", list, fill.unread);
    // The rest is given a second time in plain seconds: a side of 1800 with 1799 filled ends in
    // "(1 second)".
    text += "\nTotal " + PlannerTimeText(fill.seconds) + ", unused " +
            PlannerTimeText(side - fill.seconds) + " (" + Seconds(side - fill.seconds) + ").";
    return text;
}

std::string TwoSidesReport(const std::vector<std::string>& list, const TwoSidesPicture& sides,
                           long long side, bool gaps) {
    std::string text = Heading("Two sides of ", side, gaps);
    text += Group("Side A: " + Filled(sides.sideA, sides.secondsA, side), list, sides.sideA, true);
    text += Group("Side B: " + Filled(sides.sideB, sides.secondsB, side), list, sides.sideB, true);
    text += Group("On neither side: " + Songs(sides.neither.size()), list, sides.neither);
    text += Group("Not counted, as their time cannot be read:", list, sides.unread);
    // Both rests together: with sides of 1800 filled to 1790 and 1785, 3600 - 3575 leaves 25
    // seconds.
    const long long over = 2 * side - sides.secondsA - sides.secondsB;
    text += "\nLeft over on the two sides: " + PlannerTimeText(over) + " (" + Seconds(over) + ").";
    return text;
}

std::string SidesFileText(const std::vector<std::string>& list, const TwoSidesPicture& sides,
                          long long side) {
    std::string text;
    // Appends one side's block to `text`, so the order of the calls is the order in the file.
    // Songs on neither side and unread ones are not written.
    const auto write = [&](const char* heading, const std::vector<std::size_t>& lines,
                           long long seconds) {
        text += std::string(heading) + "\r\n";
        for (const std::size_t i : lines) text += list[i] + "\r\n";
        text += "Total " + PlannerTimeText(seconds) + ", unused " +
                PlannerTimeText(side - seconds) + "\r\n";
    };
    write("Side A", sides.sideA, sides.secondsA);
    text += "\r\n";
    write("Side B", sides.sideB, sides.secondsB);
    return text;
}

}  // namespace vantor
