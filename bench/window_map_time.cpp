// window-map-time [--then COMMAND] PROGRAM [ARGUMENT...]
//
// Starts PROGRAM and prints the milliseconds from its start (just before it is spawned) to the
// moment the X server ($DISPLAY) maps its first top-level window: the first MapNotify on the root
// window of a window whose _NET_WM_PID is the program's. With --then, COMMAND then runs in sh
// with MAPPED_PID set to the program's process id (its output follows the time). Last the program
// is ended (SIGTERM, then SIGKILL after 5 s).
// Exit status 1 when the display does not open, the program ends first or nothing maps in 20 s;
// else COMMAND's exit status.
// Meant for a display without a window manager (Xvfb), where top-level windows are the root's own
// children.
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>  // environ
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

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

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("window-map-time: the display does not open\n", stderr);
        return 1;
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
    if (::posix_spawnp(&child, argv[first], nullptr, nullptr, argv + first, environ) != 0) {
        std::fprintf(stderr, "window-map-time: cannot start %s\n", argv[first]);
        return 1;
    }

    const int descriptor = xcb_get_file_descriptor(connection);
    std::optional<Clock::time_point> mapped;
    while (!mapped) {
        if (Clock::now() - start > kPatience || ::waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "window-map-time: %s mapped no window\n", argv[first]);
            if (::waitpid(child, nullptr, WNOHANG) == 0) {
                End(child);
            }
            return 1;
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
            return 1;
        }
    }
    xcb_disconnect(connection);

    std::printf("%.1f\n", std::chrono::duration<double, std::milli>(*mapped - start).count());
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
