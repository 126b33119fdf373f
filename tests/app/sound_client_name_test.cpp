// The name a sound mixer shows for the program, read back from a private PulseAudio server while
// the real wiring plays a disc through SDL.

#include <gtest/gtest.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX's kill()
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/Program.h"
#include "fakes/DiscImageFiles.h"
#include "fakes/FakeMessageBoxes.h"
#include "fakes/MemoryStore.h"
#include "fakes/TempFolder.h"
#include "fakes/TestApplication.h"

namespace vantor {
namespace {

// What `command` prints on its standard output, and whether it exited with 0.
std::pair<bool, std::string> Output(const std::string& command) {
    std::string out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {false, out};
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    return {::pclose(pipe) == 0, out};
}

// A PulseAudio server of this test's own, with one null sink, in a folder of its own: it
// touches no user's sound set-up and lives as long as the object.
class PrivatePulseServer {
public:
    PrivatePulseServer() {
        socket_ = (folder_.path() / "native").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("HOME", folder_.path().c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
            const std::string log = "--log-target=file:" + (folder_.path() / "log").string();
            const std::string native =
                "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_;
            ::execlp("pulseaudio", "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
                     "--use-pid-file=no", "--disallow-exit", "--load=module-null-sink",
                     native.c_str(), log.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~PrivatePulseServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    std::string address() const { return "unix:" + socket_; }
    // pactl with `arguments` against this server.
    std::pair<bool, std::string> pactl(const std::string& arguments) const {
        return Output("PULSE_SERVER=" + address() + " pactl " + arguments + " 2>&1");
    }
    // Waits until the server answers, at most 10 s. False when it never does.
    bool ready() const {
        for (int i = 0; i < 200; ++i) {
            if (pactl("info").first)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::string log() const {
        std::ifstream in(folder_.path() / "log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    TempFolder folder_;
    std::string socket_;
    pid_t pid_ = -1;
};

TEST(SoundClientName, MixerListsThePlayingProgramAsCdVantor) {
    ASSERT_TRUE(Output("command -v pulseaudio pactl").first)
        << "pulseaudio and pulseaudio-utils are needed (tools/setup installs them)";
    PrivatePulseServer server;
    ASSERT_TRUE(server.ready()) << server.log();
    ::setenv("PULSE_SERVER", server.address().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);

    TempFolder disc;
    disc.write("disc.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    const auto frames = discfiles::PatternFrames(1, 30 * kFramesPerSecond);
    disc.write("disc.bin", frames);
    const std::string cue = (disc.path() / "disc.cue").string();

    TestApplication();
    Program::NameApplication();
    FakeMessageBoxes boxes;
    MemoryStore store;
    ProgramOptions options;
    options.drive = cue.c_str();
    options.boxes = &boxes;
    options.store = &store;
    Program program(options);
    program.start();
    program.vantor().Command4Click();
    ASSERT_EQ(program.vantor().state().PlayState, 1);

    const auto [listed, inputs] = server.pactl("list sink-inputs");
    ASSERT_TRUE(listed) << inputs;
    EXPECT_NE(inputs.find("application.name = \"CD-Vantor\""), std::string::npos) << inputs;
    program.vantor().cdstopClick();
}

}  // namespace
}  // namespace vantor
