// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace vantor {

namespace {

// QGuiApplication's and QApplication's own options, which they take out of argv when the
// application is made: those followed by a value, then the two that stand alone.
constexpr const char* kQtValueOptions[] = {
    "platform",    "platformpluginpath", "platformtheme",
    "plugin",      "qmljsdebugger",      "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",
    "style",       "stylesheet",         "display",
    "geometry",
};
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount"};

void AddQtOptions(QCommandLineParser& parser) {
    for (const char* name : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        // The value name is what makes the parser take the next word as this option's value.
        // Without it, "offscreen" in "-platform offscreen" would be left over as a positional
        // argument and be taken for the disc.
        option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

CommandLine Refused(std::string error) {
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.error = std::move(error);
    return line;
}

// "scheme:rest" with a scheme of two letters or more (so "c:album.cue" stays a path) that is
// followed by "//", or is one of the two schemes we read without it ("file:/music/a.cue").
bool LooksLikeUri(const QString& argument) {
    // The dot has to match line feeds too, since a file name may contain them and the rest of the
    // argument must still be captured whole.
    static const QRegularExpression kScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = kScheme.match(argument);
    if (!match.hasMatch())
        return false;
    const QString scheme = match.captured(1).toLower();
    return match.captured(2).startsWith(QLatin1String("//")) || scheme == QLatin1String("file") ||
           scheme == QLatin1String("cdda");
}

// Arguments are read one byte to one character, so a name that is not UTF-8 goes back to the
// same bytes (toLatin1()) and a path reaches open() as the shell gave it. Options are ASCII.
QString ByteText(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string BytesOf(const QString& byteText) {
    return byteText.toLatin1().toStdString();
}

// The URI's path as bytes: its percent escapes decoded, and characters outside ASCII as their
// UTF-8, as a desktop writes a file's name in a URI.
std::string PathBytes(const QUrl& url) {
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

// The URI's bytes past ASCII (and controls) percent-encoded, so it keeps them whatever they
// encode; its own escapes stay as they are.
QByteArray EscapeBeyondAscii(const std::string& bytes) {
    QByteArray escaped;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7f)
            escaped += c;
        else
            escaped += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
    }
    return escaped;
}

}  // namespace

std::optional<std::string> DiscPathOf(const std::string& bytes) {
    const QString argument = ByteText(bytes);
    if (!LooksLikeUri(argument))
        return bytes;
    const QUrl url(QString::fromLatin1(EscapeBeyondAscii(bytes)));
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("file")) {
        if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
            return std::nullopt;
        std::string path = PathBytes(url);
        if (path.empty())
            return std::nullopt;
        return path;
    }
    if (scheme == QLatin1String("cdda")) {
        // The drive is the host, as a desktop names an inserted disc (cdda://sr0/); anything
        // after it names a track of that disc, and the whole disc is taken.
        if (!url.host().isEmpty())
            return "/dev/" + url.host().toStdString();
        std::string path = PathBytes(url);
        if (!path.starts_with('/') || path.size() < 2)
            return std::nullopt;
        return path;
    }
    return std::nullopt;
}

CommandLine ParseCommandLine(const std::vector<std::string>& argv) {
    QStringList arguments;
    for (const std::string& argument : argv) arguments << ByteText(argument);
    QCommandLineParser parser;
    // "-platform offscreen" is one option with its value, as Qt reads it, not "-p -l -a ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    AddQtOptions(parser);
    parser.addPositionalArgument(QStringLiteral("disc"), QString());

    if (!parser.parse(arguments))
        return Refused(BytesOf(parser.errorText()));
    if (parser.isSet(help)) {
        CommandLine line;
        line.action = CommandLine::Action::ShowHelp;
        return line;
    }
    if (parser.isSet(version)) {
        CommandLine line;
        line.action = CommandLine::Action::ShowVersion;
        return line;
    }
    const QStringList discs = parser.positionalArguments();
    if (discs.size() > 1) {
        return Refused("one drive or image at a time, not " + std::to_string(discs.size()) +
                       " (\"" + BytesOf(discs.join(QStringLiteral("\", \""))) + "\")");
    }
    CommandLine line;
    if (discs.isEmpty())
        return line;
    if (discs.front().isEmpty())
        return Refused("an empty drive or image name");
    line.disc = DiscPathOf(BytesOf(discs.front()));
    if (!line.disc) {
        return Refused("cannot play \"" + BytesOf(discs.front()) +
                       "\": a drive or image is a path, a file:// URI or a cdda:// URI");
    }
    return line;
}

// The exit statuses listed at the end are set elsewhere: 0 and 1 in main, 1 also in PlatformStart,
// and 2 as kBadCommandLine. A change there needs one here.
std::string HelpText() {
    return "Usage: cd-vantor [OPTION]... [DRIVE-OR-IMAGE]\n"
           "Play an audio compact disc or a disc image, in the play order remembered for it.\n"
           "\n"
           "DRIVE-OR-IMAGE is taken as the disc in the drive: a CD drive (/dev/sr0), a CUE\n"
           "sheet (album.cue), a file:// URI or a cdda:// URI (cdda://sr0). Without it, the\n"
           "drive or image that CDAUDIO_DRIVE names, or else the system's default CD drive.\n"
           "The player starts without playing; press Play. While a player runs, a start with\n"
           "DRIVE-OR-IMAGE hands the disc to it, and it plays that disc.\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "Qt's own options (-platform, -style, ...) are passed to Qt.\n"
           "\n"
           "Play orders are remembered in $XDG_DATA_HOME/cd-vantor/cd-vantor.dat\n"
           "(by default ~/.local/share/cd-vantor/cd-vantor.dat).\n"
           "Exit status: 0 when the player is closed or the disc was handed over, 1 without a\n"
           "display or when the running player refused the disc, 2 for a bad command line.\n";
}

std::string VersionText() {
    return std::string("cd-vantor ") + VANTOR_VERSION +
           "\n"
           "Copyright 2026-2027 CD-Vantor developers.\n"
           "License GPL-3.0-or-later: GNU GPL version 3 or later "
           "<https://www.gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace vantor
