// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/MusicBrainzAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>

namespace vantor {

namespace {

// Reads the JSON of a disc ID lookup into plain structs. ReadMusicBrainzAnswer picks one of three
// shapes from the root's members, then the readers go down from release to medium to track, each
// taking one JSON object. A field that is missing or of the wrong type becomes an empty text,
// zero, false or no length, so one odd field does not fail the answer. ReadObjects caps the lists;
// a single cut flag is handed down by reference and ends as one note on the outcome.
std::string Text(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString().toStdString();
}

// An artist credit's names with their join phrases, as the release shows it.
std::string Credit(const QJsonObject& object) {
    std::string credit;
    for (const auto& part : object.value(QLatin1String("artist-credit")).toArray()) {
        const QJsonObject name = part.toObject();
        // Nothing is added between the parts: "A" with the join phrase " & ", then "B", gives "A &
        // B".
        credit += Text(name, "name") + Text(name, "joinphrase");
    }
    return credit;
}

// Nullopt, not 0, when the length is missing, not a number or out of range, so that ReadTrack can
// tell it from a served 0 and fall back to the recording.
std::optional<std::int64_t> Length(const QJsonObject& object) {
    const QJsonValue value = object.value(QLatin1String("length"));
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double ms = value.toDouble();
    // Past a day is no track of a CD.
    if (!std::isfinite(ms) || ms < 0 || ms > 86400000.0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(ms);
}

int Position(const QJsonObject& object) {
    const QJsonValue value = object.value(QLatin1String("position"));
    const double position = value.toDouble();
    // The range is tested on the double, since casting one that does not fit an int is undefined.
    // 2.9 becomes 2; 0, 1000 or a string gives 0.
    return value.isDouble() && position >= 1 && position <= 999 ? static_cast<int>(position) : 0;
}

MusicBrainzTrack ReadTrack(const QJsonObject& track) {
    const QJsonObject recording = track.value(QLatin1String("recording")).toObject();
    MusicBrainzTrack read;
    // Title, artist and length fall back to the recording one by one, so a track with its own
    // title can still take the recording's length.
    read.title = Text(track, "title");
    if (read.title.empty()) {
        read.title = Text(recording, "title");
    }
    read.artist = Credit(track);
    if (read.artist.empty()) {
        read.artist = Credit(recording);
    }
    read.lengthMs = Length(track);
    if (!read.lengthMs) {
        read.lengthMs = Length(recording);
    }
    return read;
}

// Each item of `array` that is an object, at most `most`; `cut` set when some were left out.
template <class Read>
auto ReadObjects(const QJsonArray& array, std::size_t most, bool& cut, Read read) {
    std::vector<decltype(read(QJsonObject()))> items;
    for (const auto& value : array) {
        if (!value.isObject()) {
            continue;
        }
        // Tested only when another object turns up: exactly `most` objects, even with a null after
        // them, leave `cut` alone, and one more object sets it. Skipped values do not count
        // towards `most`.
        if (items.size() == most) {
            cut = true;
            break;
        }
        items.push_back(read(value.toObject()));
    }
    return items;
}

MusicBrainzMedium ReadMedium(const QJsonObject& medium, bool& cut) {
    MusicBrainzMedium read;
    read.position = Position(medium);
    read.format = Text(medium, "format");
    for (const auto& disc : medium.value(QLatin1String("discs")).toArray()) {
        const std::string id = Text(disc.toObject(), "id");
        // Ids past the cap are dropped without setting `cut`, so they add no note.
        if (!id.empty() && read.discIds.size() < kMostMedia) {
            read.discIds.push_back(id);
        }
    }
    read.tracks =
        ReadObjects(medium.value(QLatin1String("tracks")).toArray(), kMostTracks, cut, ReadTrack);
    return read;
}

MusicBrainzRelease ReadRelease(const QJsonObject& release, bool& cut) {
    MusicBrainzRelease read;
    read.id = Text(release, "id");
    read.title = Text(release, "title");
    read.artist = Credit(release);
    read.date = Text(release, "date");
    read.country = Text(release, "country");
    read.status = Text(release, "status");
    read.frontCover = release.value(QLatin1String("cover-art-archive"))
                          .toObject()
                          .value(QLatin1String("front"))
                          .toBool();
    // The same `cut` goes into each medium, so a track list shortened deep inside still reaches
    // the note. It is only ever set to true here, so a later complete list cannot clear it.
    read.media = ReadObjects(release.value(QLatin1String("media")).toArray(), kMostMedia, cut,
                             [&cut](const QJsonObject& medium) { return ReadMedium(medium, cut); });
    return read;
}

}  // namespace

Outcome<MusicBrainzAnswer> ReadMusicBrainzAnswer(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        return Problem{Failure::Malformed, "not JSON: " + error.errorString().toStdString() +
                                               " at byte " + std::to_string(error.offset)};
    }
    if (!document.isObject()) {
        return Problem{Failure::Malformed, "not a JSON object"};
    }
    const QJsonObject root = document.object();
    bool cut = false;
    MusicBrainzAnswer answer;
    const QJsonValue releases = root.value(QLatin1String("releases"));
    const QJsonValue tracks = root.value(QLatin1String("tracks"));
    // Releases are tried first, so an object with both arrays is not read as a stub. An empty
    // array still counts and gives an answer without releases.
    if (releases.isArray()) {
        // A disc's answer has its offsets; a list of matches to the TOC has none.
        answer.kind =
            root.contains(QLatin1String("offsets")) || root.contains(QLatin1String("sectors"))
                ? MusicBrainzAnswer::Kind::Disc
                : MusicBrainzAnswer::Kind::Releases;
        answer.releases =
            ReadObjects(releases.toArray(), kMostReleases, cut,
                        [&cut](const QJsonObject& release) { return ReadRelease(release, cut); });
    } else if (tracks.isArray()) {
        answer.kind = MusicBrainzAnswer::Kind::Stub;
        // A stub's fields sit on the root, and its artist is a plain string, not a credit list. It
        // is reshaped into one release with one medium so that it can be walked like the other
        // kinds; position and format are set here, not read.
        MusicBrainzRelease stub;
        stub.title = Text(root, "title");
        stub.artist = Text(root, "artist");
        MusicBrainzMedium medium;
        medium.position = 1;
        medium.format = "CD";
        // The root's id names the disc, so it goes to the medium, and stub.id stays empty.
        const std::string id = Text(root, "id");
        if (!id.empty()) {
            medium.discIds.push_back(id);
        }
        medium.tracks = ReadObjects(tracks.toArray(), kMostTracks, cut, [](const QJsonObject& t) {
            MusicBrainzTrack track;
            track.title = Text(t, "title");
            track.artist = Text(t, "artist");
            track.lengthMs = Length(t);
            return track;
        });
        stub.media.push_back(std::move(medium));
        answer.releases.push_back(std::move(stub));
    } else {
        return Problem{Failure::Malformed, "neither a disc, a CD stub nor a list of releases"};
    }
    Outcome<MusicBrainzAnswer> outcome(std::move(answer));
    if (cut) {
        outcome.note("more releases, media or tracks than are read; the rest left out");
    }
    return outcome;
}

}  // namespace vantor
