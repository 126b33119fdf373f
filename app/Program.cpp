// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

#include <QApplication>
#include <QDBusConnection>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "audio/CountingAudioOutput.h"
#include "audio/SoundModule.h"
#include "disc/DiscModule.h"
#include "player/FileStore.h"
#include "player/StoreLocation.h"
#include "player/remote/DiscChoice.h"
#include "resources/ProgramIcons.h"

namespace vantor {

namespace {

// A caller's opener wins over the sound flag; without sound, a counting output stands in. The
// openers made here keep a reference to the clock, so it must outlive the output that holds them.
DeferredAudioOutput::Opener OutputOpener(const ProgramOptions& options, const Clock& clock) {
    if (options.openOutput)
        return options.openOutput;
    if (options.sound)
        return [&clock] { return OpenAudioFromModule(clock); };
    return [&clock] { return std::make_unique<CountingAudioOutput>(clock); };
}

// Runs `then` once, after the window has first been exposed: posted from the expose, it runs once
// the window has drawn itself for it.
class AfterFirstExpose : public QObject {
public:
    // Being a child of the window, this goes away with it, and a call still waiting in the event
    // loop is then dropped.
    AfterFirstExpose(QWindow* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // Taken off at the first expose, so that a later one, before the timer has run, cannot
            // post the call twice.
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                then_();
                deleteLater();
            });
        }
        // The event goes on to the window, which needs it to paint.
        return false;
    }

private:
    std::function<void()> then_;
};

constexpr const char* kDesktopFileName = "cd-vantor";
// Far longer than a window takes to be drawn the first time.
constexpr std::chrono::seconds kLongestExposeWait{3};

std::unique_ptr<PlayListStore> MakeStore(const ProgramOptions& options, MessageBoxes& boxes) {
    // The caller's store is used instead, so the constructor must not dereference ownStore_ in
    // that case.
    if (options.store)
        return nullptr;
    const std::filesystem::path folder =
        StoreFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::error_code error;
    const std::filesystem::path start = std::filesystem::current_path(error);
    // The takeover needs both ends: a data folder that could be worked out and a current folder
    // that could be read.
    if (!folder.empty() && !error)
        TakeOverStore(start, folder, std::cerr);
    return std::make_unique<FileStore>(folder, &boxes);
}

std::unique_ptr<PlannerWindow> MakePlanner(const ProgramOptions& options, const DiscTracks& disc) {
    // All three dialogs must be given for them to be used; with one missing, the window falls back
    // on its own.
    if (options.boxes && options.input && options.viewer) {
        return std::make_unique<PlannerWindow>(*options.boxes, *options.input, *options.viewer,
                                               options.exportPath, disc);
    }
    return std::make_unique<PlannerWindow>(disc);
}

std::unique_ptr<Settings> MakeSettings(const ProgramOptions& options) {
    if (options.settings)
        return nullptr;
    return std::make_unique<Settings>(Settings::DefaultPath());
}

std::unique_ptr<DiscMemory> MakeDiscMemory(const ProgramOptions& options, Settings& settings) {
    if (options.discs)
        return nullptr;
    return std::make_unique<SettingsDiscMemory>(settings);
}

std::string StartingDiscOf(const ProgramOptions& options, Settings& settings) {
    const std::unique_ptr<DiscMemory> own = MakeDiscMemory(options, settings);
    return StartingDisc(options.drive, options.discs ? *options.discs : *own, std::cerr);
}

OnlineTitles::LookupMaker LookupMaker(const ProgramOptions& options) {
    if (!options.lookups)
        return nullptr;
    return [](Settings& settings) { return std::make_unique<TitleLookup>(settings); };
}

void Say(const char* what, const QString& why) {
    std::fprintf(stderr, "cd-vantor: %s (%s)\n", what, why.toLocal8Bit().constData());
}

}  // namespace

Program::Program(const ProgramOptions& options)
    : ownSettings_(MakeSettings(options)),
      settings_(options.settings ? *options.settings : *ownSettings_),
      startingDisc_(StartingDiscOf(options, settings_)),
      disc_(std::make_shared<SwappableDisc>(OpenDiscOffThread(startingDisc_.c_str()))),
      online_(settings_, LookupMaker(options), [this] { titlesChanged(); }),
      titles_(*disc_, &online_),
      output_(OutputOpener(options, clock_)),
      device_(disc_, output_),
      channel_(device_),
      storeBoxes_(options.boxes ? *options.boxes : ownBoxes_),
      ownStore_(MakeStore(options, storeBoxes_)),
      vantor_(channel_, options.boxes ? *options.boxes : ownBoxes_,
              options.store ? *options.store : *ownStore_, titles_),
      tracksToPlan_(vantor_),
      planner_(MakePlanner(options, tracksToPlan_)),
      window_(vantor_, [this] { planner_->open(); }),
      remote_(
          vantor_, [this](const std::function<void()>& handlers) { window_.run(handlers); },
          [this](const std::string& path, const MediaRemote::Answer& inserted) {
              changeDisc(path, [this, path, inserted](const std::string& problem) {
                  if (problem.empty() && choice_)
                      choice_->record(path);
                  inserted(problem);
              });
          },
          &output_),
      bus_(options.bus),
      ownDiscMemory_(MakeDiscMemory(options, settings_)),
      driveListing_([] {
          std::string error;
          return CdioOpenerFromModule(error);
      }) {
    ownBoxes_.setParent(&window_);
    ownChooser_.setParent(&window_);
    vantor_.offerTitleChoice(online_,
                             options.releaseChooser ? *options.releaseChooser : ownChooser_);
    if (!settings_.problem().empty()) {
        Say("the settings file is not used",
            QString::fromStdString(settings_.path() + ": " + settings_.problem()));
    }
    // Each event of the window looks at the disc once, however many commands it sends: a look
    // is a round trip to the disc's thread.
    device_.drive().lookOncePerTurn();
    // Closing the player closes Spanfill first, which asks about entries never saved; a Cancel
    // there keeps both windows open.
    planner_->closeWith(window_);
    if (bus_) {
        MprisService::WindowActions actions;
        actions.raise = [this] {
            window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
            window_.show();
            window_.raise();
            window_.activateWindow();
        };
        // After the reply has gone: closing ends the event loop.
        actions.quit = [this] { QTimer::singleShot(0, &window_, &QWidget::close); };
        mpris_ = std::make_unique<MprisService>(remote_, std::move(actions));
    }
    QObject::connect(&window_, &VantorWindow::handled, &window_, [this] { afterEvent(); });
    ownFiles_.setParent(&window_);
    choice_ = std::make_unique<DiscChoice>(
        DiscChoice::Parts{vantor_, *disc_, options.discs ? *options.discs : *ownDiscMemory_,
                          options.files ? *options.files : ownFiles_,
                          options.boxes ? *options.boxes : ownBoxes_, driveListing_, deviceWatch_,
                          [this](const std::function<void()>& handlers) { window_.run(handlers); },
                          [this](const std::string& path) { swapDisc(path); }},
        startingDisc_);
    window_.setDiscChooser(choice_.get());
    // Asked at the event itself: the form's reason is copied from the output only after it.
    window_.setSoundWaiting([this] { return !output_.sounding().ok(); });
}

Program::~Program() {
    window_.setDiscChooser(nullptr);
}

void Program::swapDisc(const std::string& path) {
    device_.drive().stop();
    disc_->replace(OpenDiscOffThread(path.c_str()));
    device_.drive().nextTurn();
}

void Program::changeDisc(const std::string& path, const MediaRemote::Answer& inserted) {
    // Within the caller's wait for the answer (the hand-off waits 10 s).
    constexpr std::chrono::seconds kPatience{8};
    constexpr std::chrono::milliseconds kLookAgain{20};
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    // Held by the look until the disc goes into the drive or is dropped.
    auto candidate =
        std::make_shared<std::unique_ptr<OffThreadDisc>>(OpenDiscOffThread(path.c_str()));
    auto* poll = new QTimer(&window_);
    const auto look = [this, candidate, poll, giveUp, inserted] {
        OffThreadDisc& disc = **candidate;
        const bool reads = disc.layout().has_value();
        if (!reads && !disc.answered() && std::chrono::steady_clock::now() < giveUp)
            return;
        poll->stop();
        poll->deleteLater();
        if (!reads) {
            const std::string problem = disc.problem();
            inserted(problem.empty() ? "no audio disc" : problem);
            return;
        }
        device_.drive().stop();
        disc_->replace(std::move(*candidate));
        device_.drive().nextTurn();
        inserted({});
    };
    QObject::connect(poll, &QTimer::timeout, poll, look);
    poll->start(kLookAgain);
}

void Program::afterEvent() {
    device_.drive().nextTurn();
    // The display tells why the music is not heard while its position holds for it.
    const Status sounding = output_.sounding();
    const std::string reason = sounding.ok() ? std::string() : sounding.reason();
    if (vantor_.form().soundReason != reason) {
        vantor_.form().soundReason = reason;
        window_.draw();
    }
    const MediaRemote::Changes changes = remote_.changes();
    if (mpris_)
        mpris_->publish(changes);
    const bool playing = remote_.view().status == PlaybackStatus::Playing;
    if (playing)
        openForPlaying();
    if (sleepGuard_)
        sleepGuard_->update(playing);
    // A drive plugged in or taken out shows at the tick that notices it.
    if (choice_ && choice_->afterEvent(playing))
        window_.drawDiscMenus();
}

// Posted, so the titles are never read again inside a handler of the player (the lookup may tell
// of them while a scan or a choice runs), and dropped with the window.
void Program::titlesChanged() {
    QTimer::singleShot(0, &window_, [this] { window_.run([this] { vantor_.titlesChanged(); }); });
}

// Reached from the first expose and from every event while playing, so repeating it must be
// harmless: open() does nothing on an open output, and the inhibitor is made once.
void Program::openForPlaying() {
    output_.open();
    if (bus_ && !inhibitor_) {
        inhibitor_ = std::make_unique<LogindInhibitor>(
            QDBusConnection::systemBus(),
            [](const QString& why) { Say("the machine may go to sleep while a disc plays", why); });
        // The guard keeps to the inhibitor made just above, which is declared before it and so is
        // destroyed after it.
        sleepGuard_ = std::make_unique<SleepGuard>(*inhibitor_);
    }
}

void Program::NameApplication() {
    QApplication::setApplicationName(kDefaultTitle);
    QApplication::setApplicationVersion(VANTOR_VERSION);
    QApplication::setDesktopFileName(kDesktopFileName);
    QApplication::setWindowIcon(PlayerIcon());
    NameModuleSoundClient(kDefaultTitle);
}

void Program::start() {
    vantor_.FormLoad();
    device_.drive().nextTurn();
    window_.draw();
    iconAhead_.give();
    window_.show();
    new AfterFirstExpose(window_.windowHandle(), [this] {
        openForPlaying();
        storeBoxes_.open();
        online_.start();
    });
    // A window that is never exposed (started minimized) does not keep the box back for good.
    QTimer::singleShot(kLongestExposeWait, &window_, [this] { storeBoxes_.open(); });
    window_.focusPlay();
    remote_.changes();  // what the bus sees from the start
    if (mpris_) {
        QString problem;
        if (!mpris_->start(QDBusConnection::sessionBus(), problem))
            Say("media keys and playerctl cannot reach the player: no session bus", problem);
    }
}

}  // namespace vantor
