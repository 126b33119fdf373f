#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>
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
    static const QRegularExpression kScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = kScheme.match(argument);
    if (!match.hasMatch())
        return false;
    const QString scheme = match.captured(1).toLower();
    return match.captured(2).startsWith(QLatin1String("//")) || scheme == QLatin1String("file") ||
           scheme == QLatin1String("cdda");
}

}  // namespace

std::optional<std::string> DiscPathOf(const QString& argument) {
    if (!LooksLikeUri(argument))
        return argument.toStdString();
    const QUrl url(argument);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("file")) {
        if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
            return std::nullopt;
        const QString path = url.path(QUrl::FullyDecoded);
        if (path.isEmpty())
            return std::nullopt;
        return path.toStdString();
    }
    if (scheme == QLatin1String("cdda")) {
        // The drive is the host, as a desktop names an inserted disc (cdda://sr0/); anything
        // after it names a track of that disc, and the whole disc is taken.
        if (!url.host().isEmpty())
            return "/dev/" + url.host().toStdString();
        const QString path = url.path(QUrl::FullyDecoded);
        if (!path.startsWith(QLatin1Char('/')) || path.size() < 2)
            return std::nullopt;
        return path.toStdString();
    }
    return std::nullopt;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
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
        return Refused(parser.errorText().toStdString());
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
                       " (\"" + discs.join(QStringLiteral("\", \"")).toStdString() + "\")");
    }
    CommandLine line;
    if (discs.isEmpty())
        return line;
    if (discs.front().isEmpty())
        return Refused("an empty drive or image name");
    line.disc = DiscPathOf(discs.front());
    if (!line.disc) {
        return Refused("cannot play \"" + discs.front().toStdString() +
                       "\": a drive or image is a path, a file:// URI or a cdda:// URI");
    }
    return line;
}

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
