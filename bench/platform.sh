# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the bench scripts: the platforms the program is measured on, and how it is started.
#
# tools/bench hands in its display servers:
#   DISPLAY, BENCH_XVFB_PID                  its Xvfb (xcb)
#   BENCH_WAYLAND_DISPLAY, BENCH_WESTON_PID  its headless weston (wayland), empty when weston is
#                                            not installed
# Run alone, a script measures on offscreen only, unless BENCH_PLATFORMS names others and the
# variables above are set.

# The arguments every bench gives the program after its own. Online lookups are off through the
# settings file tools/bench writes in an XDG_CONFIG_HOME of its own (lookup=false), so none is
# needed here.
bench_program_args=()

# The platforms to measure on, display platforms first: offscreen is the extra row, what the
# program costs without a display.
bench_platforms() {
    if [ -n "${BENCH_PLATFORMS:-}" ]; then
        echo "$BENCH_PLATFORMS"
        return
    fi
    local platforms=""
    [ -n "${BENCH_XVFB_PID:-}" ] && platforms="xcb "
    [ -n "${BENCH_WAYLAND_DISPLAY:-}" ] && platforms+="wayland "
    echo "${platforms}offscreen"
}

# Sets the environment for Qt programs on platform $1 (xcb, wayland or offscreen), and
# bench_server_pid to its display server's process (empty on offscreen).
bench_use_platform() {
    export QT_QPA_PLATFORM=$1
    case $1 in
    xcb)
        [ -n "${DISPLAY:-}" ] || { echo "bench: xcb without a DISPLAY" >&2; return 1; }
        unset WAYLAND_DISPLAY
        bench_server_pid=${BENCH_XVFB_PID:-}
        ;;
    wayland)
        [ -n "${BENCH_WAYLAND_DISPLAY:-}" ] || { echo "bench: wayland without weston" >&2; return 1; }
        export WAYLAND_DISPLAY=$BENCH_WAYLAND_DISPLAY
        bench_server_pid=${BENCH_WESTON_PID:-}
        ;;
    *)
        unset WAYLAND_DISPLAY
        bench_server_pid=""
        ;;
    esac
}

# The display server's name on platform $1, as the rows say it.
bench_server_name() {
    case $1 in
    xcb) echo Xvfb ;;
    wayland) echo weston ;;
    *) echo none ;;
    esac
}

# The platform's name as the rows say it.
bench_platform_label() {
    case $1 in
    xcb) echo "xcb" ;;
    wayland) echo "Wayland" ;;
    *) echo "offscreen, no display" ;;
    esac
}

# Nanoseconds process $1 has run on a CPU (its threads' together), 0 for no process.
bench_cpu_ns() {
    if [ -n "${1:-}" ] && [ -d "/proc/$1/task" ]; then
        cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { print ns + 0 }'
    else
        echo 0
    fi
}
