// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/ControlNames.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "player/PlayListFields.h"
#include "ui/NumberReading.h"

namespace vantor {

namespace {

// Cuts spaces only, not tabs or line ends. For "  5 " the first and last kept positions are both
// 2, so the length is 2 - 2 + 1 = 1 and the result is "5"; text made of spaces alone gives an
// empty string.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A caption as it reads on the screen: the runs of spaces that set its columns read as one.
std::string AsShown(std::string_view text) {
    std::string shown;
    for (const char c : Trimmed(text)) {
        if (c != ' ' || shown.empty() || shown.back() != ' ')
            shown += c;
    }
    return shown;
}

// "Elapsed time 0:11": a screen reader reviewing the display reads names, not the labels' texts.
std::string WordAndValue(const char* word, const std::string& value) {
    return value.empty() ? std::string(word) : std::string(word) + " " + value;
}

// A track cued and not yet started has played nothing; the label shows it empty.
std::string ElapsedShown(const VantorForm& form) {
    const bool cued = !form.Label8.caption.empty() && form.Label9.caption.empty();
    return cued ? "0:00" : form.Label9.caption;
}

// The track a caption or a field of the play list shows; 0 for none.
int TrackShown(std::string_view caption) {
    // Rounding comes before the range test, so 0.6 counts as track 1. The test also comes before
    // the cast, since converting a double that int cannot hold is undefined; NaN fails both
    // comparisons and gives 0.
    const double number = std::nearbyint(LenientNumber(caption));
    return number >= 1 && number <= kMaxTracks ? static_cast<int>(number) : 0;
}

ControlName TrackButton(const DiscTitles& titles, const std::string& caption) {
    if (caption.empty())
        return {"Unused track button", "", ""};
    const int track = TrackShown(caption);
    const std::string title = titles.titleOf(track);
    return {"Track " + caption + (title.empty() ? "" : ": " + title), "",
            TrackToolTip(titles, track)};
}

// The entries of the play list text: "5. Night Drive; 3; 12".
std::string PlayListText(const DiscTitles& titles, const std::string& list) {
    if (list.empty())
        return "empty";
    std::string text;
    for (const int track : PlayListTracks(list)) {
        const std::string title = titles.titleOf(track);
        // The text is still empty just for the first entry, so the separator falls between entries
        // and never leads. A track without a title leaves its bare number.
        text +=
            (text.empty() ? "" : "; ") + NumberText(track) + (title.empty() ? "" : ". " + title);
    }
    return text;
}

PositionName Position(const VantorForm& form) {
    PositionName position{"Position in track", form.Label9.caption, 0, 0, ""};
    const std::optional<double> start = form.Label12.number();
    const std::optional<double> end = form.Label4.number();
    const std::optional<double> now = StrictNumber(form.Label5.caption);
    if (start && end && *end > *start) {
        position.lengthSeconds = (*end - *start) / 1000;
        if (now && !form.Label9.caption.empty())
            position.seconds =
                std::fmin(std::fmax((*now - *start) / 1000, 0.0), position.lengthSeconds);
        if (!form.Label3.caption.empty())
            position.description = ElapsedShown(form) + " of " + form.Label3.caption;
    }
    return position;
}

}  // namespace

// Gives "5. Night Drive" with " - " and the performer added when there is one. An untitled track
// gets no tooltip, even if its performer is known.
std::string TrackToolTip(const DiscTitles& titles, int track) {
    const std::string title = titles.titleOf(track);
    if (title.empty())
        return {};
    const std::string performer = titles.performerOf(track);
    return NumberText(track) + ". " + title + (performer.empty() ? "" : " - " + performer);
}

// The names of the player's controls, one group of controls at a time. Each Name* reads the
// form fields its row of kNameGroups lists, so that Rename calls it again only when one of those
// differs; `playing` is the track in Label8 as the display's tooltips give it.
namespace {

// The list being programmed, told by the track button that has just appended its index to it
// ("Play list 3; 2"): the button keeps the focus, and a screen reader says a change of its
// description. Empty for every other button, and once playing starts.
std::string AppendedBy(const VantorForm& form, std::size_t index) {
    if (form.Command3.caption != "<" || !form.Label2.visible ||
        static_cast<int>(index) != form.defaultButton)
        return {};
    const std::vector<int> tracks = PlayListTracks(form.Label2.caption);
    if (tracks.empty() || tracks.back() != form.defaultButton)
        return {};
    return "Play list " + PlayListText(form.titles, form.Label2.caption);
}

// Index 0 is never shown: it stands for "no default button". Reads the button's caption, the
// titles, and for its description defaultButton, Label2 and Command3.
void NameTrackButton(VantorNames& names, const VantorForm& form, std::size_t index) {
    names.Command1[index] =
        TrackButton(form.titles, index == 0 ? std::string() : form.Command1[index].caption);
    names.Command1[index].description = AppendedBy(form, index);
}

void NameCommands(VantorNames& names, const VantorForm& form, const std::string& /*playing*/) {
    const std::string& clear = form.Command2.caption;
    names.Command2 = {clear == "Clear" ? "Clear the play list" : clear, "", ""};
    const std::string& back = form.Command3.caption;
    names.Command3 = {back == "<" ? "Remove the last track from the play list" : back, "", ""};
    if (clear == "Forward" || back == "Rewind") {
        names.Command2.description = "Click the colour bar to go forward in the track";
        names.Command3.description = "Click the colour bar to go back in the track";
    }
    names.Command4 = {form.Command4.caption, "", ""};
}

std::string TrackInLabel8(const VantorForm& form) {
    return form.Label8.caption.empty() ? ""
                                       : TrackToolTip(form.titles, TrackShown(form.Label8.caption));
}

// The display's tooltip: the track in Label8, then why it is not heard, if it is not, then the
// disc's notes, a line each (titles, Label8.caption, soundReason).
std::string Playing(const VantorForm& form) {
    std::string tip = TrackInLabel8(form);
    const auto line = [&tip](const std::string& text) { tip += (tip.empty() ? "" : "\n") + text; };
    if (!form.soundReason.empty())
        line(form.soundReason);
    for (const std::string& note : form.titles.notes) line(note);
    return tip;
}

// The display: the track in Label8, its times, and the list.
void NameLabel1(VantorNames& names, const VantorForm& form, const std::string& playing) {
    names.Label1 = {form.Label1.caption, "", playing};
}
// The value labels are named by word and value, and their descriptions left to the tooltip (the
// toolkit reads it in their place): the value is not said twice.
void NameLabel8(VantorNames& names, const VantorForm& form, const std::string& playing) {
    names.Label8 = {WordAndValue("Track number", form.Label8.caption), "", playing};
}
void NameLabel9(VantorNames& names, const VantorForm& form, const std::string& playing) {
    names.Label9 = {WordAndValue("Elapsed time", ElapsedShown(form)), "", playing};
}
void NameLabel3(VantorNames& names, const VantorForm& form, const std::string& playing) {
    names.Label3 = {WordAndValue("Track length", form.Label3.caption), "", playing};
}
// The labels that carry their own words are named by them; an empty one by what it would show.
void NameLabel7(VantorNames& names, const VantorForm& form, const std::string& /*playing*/) {
    const std::string shown = AsShown(form.Label7.caption);
    names.Label7 = {shown.empty() ? "Total time" : shown, "", ""};
}
void NameLabel10(VantorNames& names, const VantorForm& form, const std::string& /*playing*/) {
    const std::string shown = AsShown(form.Label10.caption);
    names.Label10 = {shown.empty() ? "Time of the songs after this one" : shown, "", ""};
}
void NameLabel2(VantorNames& names, const VantorForm& form, const std::string& /*playing*/) {
    names.Label2 = {"Play list", PlayListText(form.titles, form.Label2.caption), ""};
}
void NameLabel6(VantorNames& names, const VantorForm& form, const std::string& /*playing*/) {
    names.Label6 = {Trimmed(form.Label6.caption), form.noDiscReason, form.noDiscReason};
}

// The hidden holders of the position and the track window, and the colour bar they set.
void NameLabel4(VantorNames& names, const VantorForm& form, const std::string& /*playing*/) {
    names.Label4 = {"End of the track in ms", form.Label4.caption(), ""};
}
void NameLabel5(VantorNames& names, const VantorForm& form, const std::string& /*playing*/) {
    names.Label5 = {"Position in ms", form.Label5.caption, ""};
}
void NameLabel11(VantorNames& names, const VantorForm& form, const std::string& /*playing*/) {
    names.Label11 = {"Fraction of the track played", form.Label11.caption(), ""};
}
void NameLabel12(VantorNames& names, const VantorForm& form, const std::string& /*playing*/) {
    names.Label12 = {"Start of the track in ms", form.Label12.caption(), ""};
}
void NamePicture1(VantorNames& names, const VantorForm& form, const std::string& /*playing*/) {
    names.Picture1 = Position(form);
}

// The names no form field changes.
void NameFixed(VantorNames& names, const VantorForm& /*form*/, const std::string& /*playing*/) {
    names.Picture2 = {"Part of the track not yet played", "", ""};
    names.Line1 = {"Display frame", "", ""};
    names.client = {"Player", "", ""};
}

// Whether any of the form fields `Fields` differs between two forms.
template <auto... Fields>
bool Differs(const VantorForm& before, const VantorForm& form) {
    return (... || !(before.*Fields == form.*Fields));
}

bool NeverDiffers(const VantorForm& /*before*/, const VantorForm& /*form*/) {
    return false;
}

struct NameGroup {
    bool (*reads)(const VantorForm& before, const VantorForm& form);  // the fields it reads
    void (*name)(VantorNames& names, const VantorForm& form, const std::string& playing);
};

// Every group but the track buttons, an array named one button at a time. The groups that read
// `playing` list the fields it comes from (titles, Label8).
const NameGroup kNameGroups[] = {
    {Differs<&VantorForm::Command2, &VantorForm::Command3, &VantorForm::Command4>, NameCommands},
    {Differs<&VantorForm::titles, &VantorForm::Label8, &VantorForm::soundReason,
             &VantorForm::Label1>,
     NameLabel1},
    {Differs<&VantorForm::titles, &VantorForm::Label8, &VantorForm::soundReason>, NameLabel8},
    {Differs<&VantorForm::titles, &VantorForm::Label8, &VantorForm::soundReason,
             &VantorForm::Label9>,
     NameLabel9},
    {Differs<&VantorForm::titles, &VantorForm::Label8, &VantorForm::soundReason,
             &VantorForm::Label3>,
     NameLabel3},
    {Differs<&VantorForm::Label7>, NameLabel7},
    {Differs<&VantorForm::Label10>, NameLabel10},
    {Differs<&VantorForm::titles, &VantorForm::Label2>, NameLabel2},
    {Differs<&VantorForm::Label6, &VantorForm::noDiscReason>, NameLabel6},
    {Differs<&VantorForm::Label4>, NameLabel4},
    {Differs<&VantorForm::Label5>, NameLabel5},
    {Differs<&VantorForm::Label11>, NameLabel11},
    {Differs<&VantorForm::Label12>, NameLabel12},
    {Differs<&VantorForm::Label9, &VantorForm::Label12, &VantorForm::Label4, &VantorForm::Label5,
             &VantorForm::Label3, &VantorForm::Label8>,
     NamePicture1},
    {NeverDiffers, NameFixed},
};

}  // namespace

VantorNames NamesOf(const VantorForm& form) {
    VantorNames names;
    for (std::size_t i = 0; i < names.Command1.size(); ++i) NameTrackButton(names, form, i);
    const std::string playing = Playing(form);
    for (const NameGroup& group : kNameGroups) group.name(names, form, playing);
    return names;
}

void Rename(VantorNames& names, const VantorForm& before, const VantorForm& form) {
    const bool retitled = !(before.titles == form.titles);
    // Only the default button, before and now, can tell the list.
    const bool programmed =
        Differs<&VantorForm::defaultButton, &VantorForm::Label2, &VantorForm::Command3>(before,
                                                                                        form);
    const auto tells = [&](std::size_t i) {
        return programmed && (static_cast<int>(i) == before.defaultButton ||
                              static_cast<int>(i) == form.defaultButton);
    };
    for (std::size_t i = 1; i < names.Command1.size(); ++i) {
        if (retitled || before.Command1[i].caption != form.Command1[i].caption || tells(i))
            NameTrackButton(names, form, i);
    }
    // Label8's tooltip is the track in Label8 and why it is not heard: worked out again only
    // when that may have changed, and then Label8 is renamed with it.
    const bool trackShown =
        Differs<&VantorForm::titles, &VantorForm::Label8, &VantorForm::soundReason>(before, form);
    std::string track;
    if (trackShown)
        track = Playing(form);
    const std::string& playing = trackShown ? track : names.Label8.toolTip;
    for (const NameGroup& group : kNameGroups) {
        if (group.reads(before, form))
            group.name(names, form, playing);
    }
}

}  // namespace vantor
