#include "app/Program.h"

#include <QApplication>

#include "audio/AudioSelection.h"
#include "audio/CountingAudioOutput.h"
#include "disc/DiscSelection.h"
#include "player/FileStore.h"
#include "resources/ProgramIcons.h"

namespace vantor {

namespace {

std::unique_ptr<AudioOutput> MakeOutput(bool sound, const Clock& clock) {
    if (sound)
        return OpenAudioOutput(clock);
    return std::make_unique<CountingAudioOutput>(clock);
}

std::unique_ptr<PlayListStore> MakeStore(const ProgramOptions& options) {
    if (options.store)
        return nullptr;
    return std::make_unique<FileStore>();  // "cd-vantor.dat" in the current folder
}

std::unique_ptr<PlannerWindow> MakePlanner(const ProgramOptions& options) {
    if (options.boxes && options.input && options.viewer) {
        return std::make_unique<PlannerWindow>(*options.boxes, *options.input, *options.viewer,
                                               options.exportPath);
    }
    return std::make_unique<PlannerWindow>();
}

}  // namespace

Program::Program(const ProgramOptions& options)
    : disc_(OpenDiscSource(options.drive)),
      output_(MakeOutput(options.sound, clock_)),
      device_(*disc_, *output_),
      channel_(device_),
      ownStore_(MakeStore(options)),
      vantor_(channel_, options.boxes ? *options.boxes : ownBoxes_,
              options.store ? *options.store : *ownStore_),
      planner_(MakePlanner(options)),
      window_(vantor_, [this] { planner_->open(); }) {
    ownBoxes_.setParent(&window_);
}

void Program::NameApplication() {
    QApplication::setApplicationName(kDefaultTitle);
    QApplication::setWindowIcon(PlayerIcon());
}

void Program::start() {
    vantor_.FormLoad();
    window_.draw();
    window_.show();
    window_.focusPlay();
}

}  // namespace vantor
