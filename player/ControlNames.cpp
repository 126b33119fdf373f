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

VantorNames NamesOf(const VantorForm& form) {
    const DiscTitles& titles = form.titles;
    VantorNames names;
    for (std::size_t i = 0; i < names.Command1.size(); ++i) {
        names.Command1[i] = TrackButton(titles, form.Command1[i]);
    }
    names.Command1[0] = {"Unused track button", "", ""};

    const std::string& clear = form.Command2.caption;
    names.Command2.name = clear == "Clear" ? "Clear the play list" : clear;
    const std::string& back = form.Command3.caption;
    names.Command3.name = back == "<" ? "Remove the last track from the play list" : back;
    if (clear == "Forward" || back == "Rewind") {
        names.Command2.description = "Click the colour bar to go forward in the track";
        names.Command3.description = "Click the colour bar to go back in the track";
    }
    names.Command4.name = form.Command4.caption;

    // The display: the track in Label8, its times, and the list.
    const std::string playing =
        form.Label8.caption.empty() ? "" : TrackToolTip(titles, TrackShown(form.Label8.caption));
    names.Label1 = {form.Label1.caption, "", playing};
    names.Label8 = {"Track number", playing.empty() ? form.Label8.caption : playing, playing};
    // A track cued and not yet started has played nothing; the label shows it empty, and an empty
    // description would have a screen reader read the tooltip in its place.
    const bool cued = !form.Label8.caption.empty() && form.Label9.caption.empty();
    names.Label9 = {"Elapsed time", cued ? "0:00" : form.Label9.caption, playing};
    names.Label3 = {"Track length", form.Label3.caption, playing};
    names.Label7 = {"Total time", Trimmed(form.Label7.caption), ""};
    names.Label10 = {"Time of the songs after this one", Trimmed(form.Label10.caption), ""};
    names.Label2 = {"Play list", PlayListText(titles, form.Label2.caption), ""};
    names.Label6 = {Trimmed(form.Label6.caption), form.noDiscReason, form.noDiscReason};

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

}  // namespace vantor
