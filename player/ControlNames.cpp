#include "player/ControlNames.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "player/PlayListFields.h"
#include "ui/NumberReading.h"

namespace vantor {

namespace {

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The track a caption or a field of the play list shows; 0 for none.
int TrackShown(std::string_view caption) {
    const double number = std::nearbyint(LenientNumber(caption));
    return number >= 1 && number <= kMaxTracks ? static_cast<int>(number) : 0;
}

ControlName TrackButton(const DiscTitles& titles, const Control& button) {
    if (button.caption.empty())
        return {"Unused track button", "", ""};
    const int track = TrackShown(button.caption);
    const std::string title = titles.titleOf(track);
    return {"Track " + button.caption + (title.empty() ? "" : ": " + title), "",
            TrackToolTip(titles, track)};
}

// The entries of the play list text: "5. Night Drive; 3; 12".
std::string PlayListText(const DiscTitles& titles, const std::string& list) {
    if (list.empty())
        return "empty";
    std::string text;
    for (const int track : PlayListTracks(list)) {
        const std::string title = titles.titleOf(track);
        text +=
            (text.empty() ? "" : "; ") + NumberText(track) + (title.empty() ? "" : ". " + title);
    }
    return text;
}

PositionName Position(const VantorForm& form) {
    PositionName position{"Position in track", form.Label9.caption, 0, 0};
    const std::optional<double> start = form.Label12.number();
    const std::optional<double> end = form.Label4.number();
    const std::optional<double> now = StrictNumber(form.Label5.caption);
    if (start && end && *end > *start) {
        position.lengthSeconds = (*end - *start) / 1000;
        if (now && !form.Label9.caption.empty())
            position.seconds =
                std::fmin(std::fmax((*now - *start) / 1000, 0.0), position.lengthSeconds);
    }
    return position;
}

}  // namespace

std::string TrackToolTip(const DiscTitles& titles, int track) {
    const std::string title = titles.titleOf(track);
    if (title.empty())
        return {};
    const std::string performer = titles.performerOf(track);
    return NumberText(track) + ". " + title + (performer.empty() ? "" : " - " + performer);
}

// Each Name* below reads the names of one group of controls off the form fields its comment gives:
// Rename calls a group again only when one of those fields differs.
namespace {

void NameTrackButton(VantorNames& names, const VantorForm& form, std::size_t index) {
    names.Command1[index] = index == 0 ? ControlName{"Unused track button", "", ""}
                                       : TrackButton(form.titles, form.Command1[index]);
}

// Command2.caption, Command3.caption, Command4.caption.
void NameCommands(VantorNames& names, const VantorForm& form) {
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

// The track in Label8 as the display's tooltips give it, then why it is not heard, if it is
// not: titles, Label8.caption, soundReason.
std::string Playing(const VantorForm& form) {
    std::string track = form.Label8.caption.empty()
                            ? ""
                            : TrackToolTip(form.titles, TrackShown(form.Label8.caption));
    if (form.soundReason.empty())
        return track;
    return track.empty() ? form.soundReason : track + "\n" + form.soundReason;
}

// Label8.caption and titles for the whole display, with Label1.caption, Label9.caption and
// Label3.caption each for its own label.
void NameLabel1(VantorNames& names, const VantorForm& form, const std::string& playing) {
    names.Label1 = {form.Label1.caption, "", playing};
}
void NameLabel8(VantorNames& names, const VantorForm& form, const std::string& playing) {
    names.Label8 = {"Track number", playing.empty() ? form.Label8.caption : playing, playing};
}
void NameLabel9(VantorNames& names, const VantorForm& form, const std::string& playing) {
    // A track cued and not yet started has played nothing; the label shows it empty, and an empty
    // description would have a screen reader read the tooltip in its place.
    const bool cued = !form.Label8.caption.empty() && form.Label9.caption.empty();
    names.Label9 = {"Elapsed time", cued ? "0:00" : form.Label9.caption, playing};
}
void NameLabel3(VantorNames& names, const VantorForm& form, const std::string& playing) {
    names.Label3 = {"Track length", form.Label3.caption, playing};
}

// Label2.caption and titles.
void NameLabel2(VantorNames& names, const VantorForm& form) {
    names.Label2 = {"Play list", PlayListText(form.titles, form.Label2.caption), ""};
}
// Label6.caption and noDiscReason.
void NameLabel6(VantorNames& names, const VantorForm& form) {
    names.Label6 = {Trimmed(form.Label6.caption), form.noDiscReason, form.noDiscReason};
}

}  // namespace

VantorNames NamesOf(const VantorForm& form) {
    VantorNames names;
    for (std::size_t i = 0; i < names.Command1.size(); ++i) NameTrackButton(names, form, i);
    NameCommands(names, form);

    // The display: the track in Label8, its times, and the list.
    const std::string playing = Playing(form);
    NameLabel1(names, form, playing);
    NameLabel8(names, form, playing);
    NameLabel9(names, form, playing);
    NameLabel3(names, form, playing);
    names.Label7 = {"Total time", Trimmed(form.Label7.caption), ""};
    names.Label10 = {"Time of the songs after this one", Trimmed(form.Label10.caption), ""};
    NameLabel2(names, form);
    NameLabel6(names, form);

    names.Label4 = {"End of the track in ms", form.Label4.caption(), ""};
    names.Label5 = {"Position in ms", form.Label5.caption, ""};
    names.Label11 = {"Fraction of the track played", form.Label11.caption(), ""};
    names.Label12 = {"Start of the track in ms", form.Label12.caption(), ""};

    names.Picture1 = Position(form);
    names.Picture2 = {"Part of the track not yet played", "", ""};
    names.Line1 = {"Display frame", "", ""};
    names.client = {"Player", "", ""};
    return names;
}

void Rename(VantorNames& names, const VantorForm& before, const VantorForm& form) {
    const auto differs = [&](auto VantorForm::*member) {
        return !(before.*member == form.*member);
    };
    const bool retitled = differs(&VantorForm::titles);
    for (std::size_t i = 1; i < names.Command1.size(); ++i) {
        if (retitled || before.Command1[i].caption != form.Command1[i].caption)
            NameTrackButton(names, form, i);
    }
    if (differs(&VantorForm::Command2) || differs(&VantorForm::Command3) ||
        differs(&VantorForm::Command4))
        NameCommands(names, form);

    // Label8's tooltip is the track in Label8, which the other labels of the display repeat.
    const bool trackShown =
        retitled || differs(&VantorForm::Label8) || differs(&VantorForm::soundReason);
    std::string track;
    if (trackShown)
        track = Playing(form);
    const std::string& playing = trackShown ? track : names.Label8.toolTip;
    if (trackShown || differs(&VantorForm::Label1))
        NameLabel1(names, form, playing);
    if (trackShown || differs(&VantorForm::Label9))
        NameLabel9(names, form, playing);
    if (trackShown || differs(&VantorForm::Label3))
        NameLabel3(names, form, playing);
    if (trackShown)
        NameLabel8(names, form, playing);
    if (differs(&VantorForm::Label7))
        names.Label7 = {"Total time", Trimmed(form.Label7.caption), ""};
    if (differs(&VantorForm::Label10))
        names.Label10 = {"Time of the songs after this one", Trimmed(form.Label10.caption), ""};
    if (retitled || differs(&VantorForm::Label2))
        NameLabel2(names, form);
    if (differs(&VantorForm::Label6) || differs(&VantorForm::noDiscReason))
        NameLabel6(names, form);

    if (differs(&VantorForm::Label4))
        names.Label4 = {"End of the track in ms", form.Label4.caption(), ""};
    if (differs(&VantorForm::Label5))
        names.Label5 = {"Position in ms", form.Label5.caption, ""};
    if (differs(&VantorForm::Label11))
        names.Label11 = {"Fraction of the track played", form.Label11.caption(), ""};
    if (differs(&VantorForm::Label12))
        names.Label12 = {"Start of the track in ms", form.Label12.caption(), ""};
    if (differs(&VantorForm::Label9) || differs(&VantorForm::Label12) ||
        differs(&VantorForm::Label4) || differs(&VantorForm::Label5))
        names.Picture1 = Position(form);
}

}  // namespace vantor
