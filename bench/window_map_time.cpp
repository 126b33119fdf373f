// SPDX-License-Identifier: GPL-3.0-or-later
// window-map-time [--then COMMAND] PROGRAM [ARGUMENT...]
//
// Starts PROGRAM and prints the milliseconds from its start (just before it is spawned) to its
// first top-level window on the display:
//   X ($DISPLAY)               the first MapNotify on the root window of a window whose
//                              _NET_WM_PID is the program's (meant for a display without a
//                              window manager, Xvfb, where top-level windows are the root's own
//                              children);
//   Wayland (QT_QPA_PLATFORM=wayland, $WAYLAND_DISPLAY)
//                              the first wl_surface.commit with a buffer attached on a surface
//                              made an xdg_surface: the window's first frame. PROGRAM runs with
//                              WAYLAND_DEBUG=1 and its standard error read here; libwayland
//                              stamps each message with the wall clock's microseconds (mod 2^32)
//                              as it sends it, so the time is the program's own, not when it was
//                              read. Its other messages are passed on to this standard error.
// With --then, COMMAND then runs in sh with MAPPED_PID set to the program's process id (its
// output follows the time). Last the program is ended (SIGTERM, then SIGKILL after 5 s).
// Exit status 1 when the display does not open, the program ends first or nothing maps in 20 s;
// else COMMAND's exit status.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>  // environ
#include <xcb/xcb.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(20);

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<std::uint32_t> WindowPid(xcb_connection_t* connection, xcb_window_t window,
                                       xcb_atom_t pidAtom) {
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) {
        return std::nullopt;
    }
    std::uint32_t pid = 0;
    std::memcpy(&pid, xcb_get_property_value(reply.get()), sizeof pid);
    return pid;
}

void End(pid_t child) {
    ::kill(child, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        if (::waitpid(child, nullptr, WNOHANG) == child) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// The program started on X and the time its first window mapped; no value (said why) when it did
// not.
std::optional<std::pair<pid_t, Clock::duration>> MapOnX(char** command) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("window-map-time: the display does not open\n", stderr);
        return std::nullopt;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID");  // a round trip: mask in force

    pid_t child = 0;
    const auto start = Clock::now();
    if (::posix_spawnp(&child, command[0], nullptr, nullptr, command, environ) != 0) {
        std::fprintf(stderr, "window-map-time: cannot start %s\n", command[0]);
        xcb_disconnect(connection);
        return std::nullopt;
    }

    const int descriptor = xcb_get_file_descriptor(connection);
    std::optional<Clock::time_point> mapped;
    while (!mapped) {
        if (Clock::now() - start > kPatience || ::waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "window-map-time: %s mapped no window\n", command[0]);
            if (::waitpid(child, nullptr, WNOHANG) == 0) {
                End(child);
            }
            xcb_disconnect(connection);
            return std::nullopt;
        }
        pollfd wait{descriptor, POLLIN, 0};
        ::poll(&wait, 1, 50);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const Owned<xcb_generic_event_t> owned(event, &std::free);
            if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY || mapped) {
                continue;
            }
            const auto now = Clock::now();
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (map->override_redirect == 0 &&
                WindowPid(connection, map->window, pidAtom) == static_cast<std::uint32_t>(child)) {
                mapped = now;
            }
        }
        if (xcb_connection_has_error(connection) != 0) {
            std::fputs("window-map-time: the display went away\n", stderr);
            End(child);
            xcb_disconnect(connection);
            return std::nullopt;
        }
    }
    xcb_disconnect(connection);
    return std::pair{child, *mapped - start};
}

// The wall clock as libwayland's WAYLAND_DEBUG stamps it: microseconds, mod 2^32.
std::uint32_t WaylandStamp() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000000LL + now.tv_nsec / 1000);
}

// The number after `name@` in `line`, from `from` on.
std::optional<unsigned> ObjectId(const std::string& line, const std::string& name,
                                 std::size_t from = 0) {
    const auto at = line.find(name + "@", from);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return static_cast<unsigned>(std::strtoul(line.c_str() + at + name.size() + 1, nullptr, 10));
}

// Follows a client's WAYLAND_DEBUG lines (its requests are the lines with " -> ") to its first
// buffer committed on a window's surface.
class FirstFrame {
public:
    // The line's stamp when it commits that frame; else no value.
    std::optional<std::uint32_t> read(const std::string& line) {
        const auto arrow = line.find(" -> ");
        if (line.empty() || line[0] != '[' || arrow == std::string::npos) {
            return std::nullopt;
        }
        const double ms = std::strtod(line.c_str() + 1, nullptr);
        const auto stamp = static_cast<std::uint32_t>(std::llround(ms * 1000));
        if (line.find(".get_xdg_surface(", arrow) != std::string::npos) {
            if (auto surface = ObjectId(line, "wl_surface", arrow)) {
                windows_.insert(*surface);
            }
            return std::nullopt;
        }
        const auto surface = ObjectId(line, "wl_surface", arrow);
        if (!surface || line.compare(arrow + 4, 11, "wl_surface@") != 0) {
            return std::nullopt;
        }
        if (line.find(".attach(", arrow) != std::string::npos) {
            attached_[*surface] = line.find(".attach(nil", arrow) == std::string::npos;
        } else if (line.find(".commit()", arrow) != std::string::npos) {
            const bool withBuffer = attached_[*surface];
            attached_[*surface] = false;
            if (withBuffer && windows_.contains(*surface)) {
                return stamp;
            }
        }
        return std::nullopt;
    }

private:
    std::set<unsigned> windows_;
    std::map<unsigned, bool> attached_;
};

// Passes on what is not libwayland's own ("[stamp] ..." lines) of what `descriptor` gives, until
// it closes.
void PassOn(int descriptor) {
    std::string pending;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        pending.append(chunk, static_cast<std::size_t>(got));
        std::size_t end = 0;
        while ((end = pending.find('\n')) != std::string::npos) {
            if (pending[0] != '[') {
                std::fwrite(pending.data(), 1, end + 1, stderr);
            }
            pending.erase(0, end + 1);
        }
    }
    ::close(descriptor);
}

std::optional<std::pair<pid_t, Clock::duration>> MapOnWayland(char** command) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    ::setenv("WAYLAND_DEBUG", "1", 1);
    pid_t child = 0;
    const auto start = Clock::now();
    const std::uint32_t startStamp = WaylandStamp();
    const int spawned = ::posix_spawnp(&child, command[0], &actions, nullptr, command, environ);
    ::unsetenv("WAYLAND_DEBUG");  // not for --then's command
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "window-map-time: cannot start %s\n", command[0]);
        ::close(pipe[0]);
        return std::nullopt;
    }

    FirstFrame frames;
    std::optional<std::uint32_t> mapped;
    std::string pending;
    while (!mapped) {
        if (Clock::now() - start > kPatience || ::waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "window-map-time: %s showed no frame\n", command[0]);
            if (::waitpid(child, nullptr, WNOHANG) == 0) {
                End(child);
            }
            ::close(pipe[0]);
            return std::nullopt;
        }
        pollfd wait{pipe[0], POLLIN, 0};
        if (::poll(&wait, 1, 50) <= 0) {
            continue;
        }
        char chunk[4096];
        const ssize_t got = ::read(pipe[0], chunk, sizeof chunk);
        if (got <= 0) {
            continue;  // closed: the child's end is seen above
        }
        pending.append(chunk, static_cast<std::size_t>(got));
        std::size_t end = 0;
        while (!mapped && (end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            mapped = frames.read(line);
            if (line.empty() || line[0] != '[') {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
        }
    }
    // The program goes on writing its messages: read on, or it would block once the pipe fills.
    std::thread(PassOn, pipe[0]).detach();
    return std::pair{child, std::chrono::microseconds(*mapped - startStamp)};
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    const char* then = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--then") == 0) {
        then = argv[2];
        first += 2;
    }
    if (first >= argc) {
        std::fputs("usage: window-map-time [--then COMMAND] PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool wayland = platform != nullptr && std::strcmp(platform, "wayland") == 0;
    const auto started = wayland ? MapOnWayland(argv + first) : MapOnX(argv + first);
    if (!started) {
        return 1;
    }
    const auto [child, mapped] = *started;

    std::printf("%.1f\n", std::chrono::duration<double, std::milli>(mapped).count());
    std::fflush(stdout);
    int status = 0;
    if (then) {
        const std::string pid = std::to_string(child);
        ::setenv("MAPPED_PID", pid.c_str(), 1);
        status = std::system(then);
        status = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    End(child);
    return status;
}
