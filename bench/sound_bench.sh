#!/usr/bin/env bash
# What a user gets from the sound side: the real program (offscreen) playing a pattern image
# through a private PulseAudio server with a null sink and through SDL's disk driver, driven over
# a private session bus with playerctl as the desktop's media keys would. For each: CPU seconds
# per audio second and wake-ups per second of the whole process, read from /proc while it plays,
# then idle with the disc in, then paused; beside Audacious (headless) and VLC on the same image
# in the same run when they are installed (a missing one is reported, not failed), and beside
# the floors: pacat, the server's own bare client; bench/bare_sdl_player, SDL handed the
# pattern's samples with nothing else; and for idle and paused an empty Qt window whose timer wakes it as
# often as the player's monitor tick. The null sink's monitor is recorded with
# parec and checked: the pattern's first sample first, every sample in order.
#
# Usage: bench/sound_bench.sh [build folder, default build] [seconds per figure, default 20]
# Needs pulseaudio, pulseaudio-utils, dbus-daemon and playerctl (tools/setup installs them).
# CPU is the threads' run time in /proc/PID/task/*/sched (nanoseconds; /proc/PID/stat's clock
# ticks are 10 ms, too coarse for a few milliseconds a second, and are shown beside it); wake-ups
# are the voluntary and involuntary context switches in /proc/PID/task/*/status.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-20}
program=${VANTOR_PROGRAM:-$build/app/cd-vantor}
tool=$build/bench/sound_bench_tool
for need in "$program" "$tool"; do
    [ -x "$need" ] || { echo "sound_bench: $need is not built" >&2; exit 2; }
done
for need in pulseaudio parec pacat pactl dbus-daemon playerctl; do
    command -v "$need" >/dev/null || { echo "sound_bench: $need is missing (tools/setup)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/sound-bench-XXXXXX)
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server, the bus and the image, all in $work: nothing of the user's is touched.
mkdir -p "$work/pulse" "$work/home" "$work/config" "$work/data"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_RUNTIME_DIR=$work/pulse PULSE_RUNTIME_PATH=$work/pulse
export PULSE_SERVER=unix:$work/pulse/native
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
    --load="module-null-sink sink_name=null" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" \
    --log-target="file:$work/pulse/log" &
started+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null || { echo "sound_bench: the private PulseAudio server does not start" >&2; exit 1; }
read -r bus_address bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
export DBUS_SESSION_BUS_ADDRESS=$bus_address DBUS_SYSTEM_BUS_ADDRESS=$bus_address
export QT_QPA_PLATFORM=offscreen
"$tool" image "$work" $((seconds + 15))
image=$work/pattern.cue wav=$work/pattern.wav

# "tid name switches run-ms" per thread of $1, and the process's clock ticks on the last line.
snapshot() {
    local t
    for t in /proc/"$1"/task/*; do
        printf '%s %s %s %s\n' "${t##*/}" "$(tr ' ' _ <"$t/comm")" \
            "$(awk '/ctxt_switches/ {s += $2} END {print s}' "$t/status")" \
            "$(awk '/se.sum_exec_runtime/ {print $3}' "$t/sched")"
    done 2>/dev/null
    awk '{sub(/.*\) /, ""); print "ticks", $12 + $13}' /proc/"$1"/stat
}

# measure PID LABEL: the process over $seconds; adds "LABEL cpu_s_per_s wakeups_per_s" to
# $work/figures (for the table) and prints it with its busiest threads.
measure() {
    local before after
    before=$(snapshot "$1")
    sleep "$seconds"
    after=$(snapshot "$1")
    awk -v secs="$seconds" -v label="$2" -v hz="$(getconf CLK_TCK)" -v out="$work/figures" '
        NR == FNR { if ($1 == "ticks") t0 = $2; else { sw0[$1] = $3; ms0[$1] = $4 }; next }
        $1 == "ticks" { t1 = $2; next }
        { dsw = $3 - sw0[$1]; dms = $4 - ms0[$1]; sw += dsw; ms += dms
          threads[$2] += dsw; runs[$2] += dms }
        END {
            line = ""
            for (n in threads) if (threads[n] / secs >= 0.5)
                line = line sprintf(" %s %.1f/s %.5f s/s", n, threads[n] / secs, runs[n] / 1000 / secs)
            printf "  %-44s cpu %.5f s/s (stat ticks %.4f)  wake-ups %.1f/s;%s\n",
                label, ms / 1000 / secs, (t1 - t0) / hz / secs, sw / secs, line
            printf "%s %.5f %.1f\n", label, ms / 1000 / secs, sw / secs >> out
        }' <(echo "$before") <(echo "$after")
}

await_player() {
    for _ in $(seq 100); do
        playerctl -l 2>/dev/null | grep -q '^cd_vantor' && return 0
        sleep 0.1
    done
    echo "sound_bench: the program is not on the bus" >&2
    return 1
}

# cd-vantor on the image through output $1 (pulse or disk): idle, playing, paused.
run_program() {
    local output=$1 pid recorder=""
    if [ "$output" = pulse ]; then
        env -u SDL_AUDIODRIVER "$program" "$image" >"$work/program-$output.log" 2>&1 &
    else
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$program" "$image" \
            >"$work/program-$output.log" 2>&1 &
    fi
    pid=$!
    started+=("$pid")
    await_player
    sleep 2
    measure "$pid" "cd-vantor $output, idle with a disc in"
    if [ "$output" = pulse ]; then
        parec -d null.monitor --format=s16le --rate=44100 --channels=2 >"$work/heard.raw" &
        recorder=$!
        started+=("$recorder")
        sleep 0.5
    fi
    playerctl -p cd_vantor play
    sleep 2
    measure "$pid" "cd-vantor $output, playing"
    playerctl -p cd_vantor pause
    sleep 1
    if [ "$output" = pulse ]; then
        echo "  streams at the server while paused: $(pactl list short sink-inputs | wc -l)"
    fi
    measure "$pid" "cd-vantor $output, paused"
    playerctl -p cd_vantor stop
    if [ -n "$recorder" ]; then
        kill "$recorder"
        wait "$recorder" 2>/dev/null || true
        echo "  what the null sink's monitor heard (the pattern from its first frame, in order):"
        if "$tool" check "$work/heard.raw" | sed 's/^/    /'; then
            echo "    heard: right"
        else
            echo "    heard: WRONG"
            echo "cd-vantor-pulse-heard-wrong 1 1" >>"$work/figures"
        fi
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

# A peer: `label command...`, started on the image, measured while it plays (or, with
# STATE set, in that state).
run_peer() {
    local label=$1 pid
    shift
    "$@" >"$work/peer.log" 2>&1 &
    pid=$!
    started+=("$pid")
    sleep 2
    if kill -0 "$pid" 2>/dev/null; then
        measure "$pid" "$label, ${STATE:-playing}"
    else
        echo "  $label ended early: $(tail -1 "$work/peer.log")"
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# VLC will not run as root: it runs as nobody then, with a home of its own, on our server.
as_vlc_user() {
    if [ "$(id -u)" -eq 0 ]; then
        mkdir -p "$work/vlc-home"
        chmod 755 "$work" "$work/pulse"
        chmod 777 "$work/vlc-home"
        exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
            env HOME="$work/vlc-home" XDG_CONFIG_HOME="$work/vlc-home" "$@"
    else
        exec "$@"
    fi
}

audacious_with() {
    mkdir -p "$XDG_CONFIG_HOME/audacious"
    printf '[audacious]\noutput_plugin=%s\n' "$1" >"$XDG_CONFIG_HOME/audacious/config"
}

echo "sound_bench: $(basename "$program") on a $((seconds + 15)) s pattern image, $seconds s per figure"
echo "through PulseAudio (a private server, null sink):"
run_program pulse
if command -v audacious >/dev/null; then
    audacious_with pulse_audio
    run_peer "audacious pulse" audacious -H "$wav"
else
    echo "  audacious: not installed"
fi
if command -v cvlc >/dev/null; then
    run_peer "vlc pulse" as_vlc_user cvlc --no-video --aout=pulse "$wav"
else
    echo "  vlc: not installed"
fi
run_peer "pacat pulse" sh -c "exec pacat --raw --format=s16le --rate=44100 --channels=2 <'$wav'"
echo "idle and paused, the floor (offscreen, as the program):"
STATE=idle run_peer "qt window, 500 ms timer" "$build/bench/empty-qt-window" --tick 500
echo "through SDL's disk driver (into /dev/null):"
run_program disk
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null run_peer "bare sdl disk" "$build/bench/bare-sdl-player"
if command -v audacious >/dev/null; then
    audacious_with sdlout
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null run_peer "audacious disk" audacious -H "$wav"
fi
if command -v cvlc >/dev/null; then
    run_peer "vlc disk" as_vlc_user cvlc --no-video --aout=afile --audiofile-file=/dev/null "$wav"
fi

# Play to first samples over random phases (bench/play_start_bench), on the same server.
starts=$build/bench/play_start_bench
if [ -x "$starts" ]; then
    echo "play to first samples (ms over 60 clicks at random phases; median, 95th percentile, max):"
    "$starts" 2>/dev/null | awk -v out="$work/figures" '
        /^BM_/ {
            name = $1; sub(/\/.*/, "", name); sub(/^BM_/, "", name)
            line = $0; m = p = x = ""
            if (match(line, / median_ms=[0-9.]+/)) m = substr(line, RSTART + 11, RLENGTH - 11)
            if (match(line, / p95_ms=[0-9.]+/)) p = substr(line, RSTART + 8, RLENGTH - 8)
            if (match(line, / max_ms=[0-9.]+/)) x = substr(line, RSTART + 8, RLENGTH - 8)
            if (p == "") { printf "  %-44s not measured: %s\n", name, line; next }
            printf "  %-44s median %s  p95 %s  max %s\n", name, m, p, x
            printf "start %s %s %s %s\n", name, m, p, x >> out
        }'
else
    echo "play to first samples: $starts is not built"
fi

# The table: each figure beside its goal and its peer or floor.
awk '
    $1 == "start" { sm[$2] = $3; sp[$2] = $4; sx[$2] = $5; next }
    { label = $0; sub(/ [^ ]+ [^ ]+$/, "", label); c[label] = $(NF - 1); w[label] = $NF }
    function show(what, value, unit, goal, beside) {
        printf "%-52s %9s %s  goal %s  %s\n", what, value, unit, goal, beside
    }
    function peer(name) { return (name in c) ? sprintf("%.5f", c[name]) : "not run" }
    END {
        print ""
        print "figure                                               cd-vantor        goal / beside"
        split("pulse disk", outs, " ")
        for (i = 1; i <= 2; i++) {
            o = outs[i]; p = "cd-vantor " o ", playing"; a = "audacious " o ", playing"
            goal = (a in c) ? sprintf("<= %.5f (half of Audacious)", c[a] / 2) : "<= half of Audacious (not run)"
            f = (o == "pulse") ? "pacat pulse, playing" : "bare sdl disk, playing"
            fname = (o == "pulse") ? "pacat" : "bare SDL"
            show("CPU s per audio s playing, " o, sprintf("%.5f", c[p]), "", goal,
                 "audacious " peer(a) ", vlc " peer("vlc " o ", playing") ", floor " fname " " peer(f))
            show("wake-ups/s playing, " o, sprintf("%.1f", w[p]), "", "<= 15",
                 "audacious " ((a in w) ? w[a] : "not run") ", vlc " \
                 (("vlc " o ", playing") in w ? w["vlc " o ", playing"] : "not run") \
                 ", floor " fname " " ((f in w) ? w[f] : "not run"))
            t = "qt window, 500 ms timer, idle"
            for (s = 1; s <= 2; s++) {
                state = (s == 1) ? "idle with a disc in" : "paused"
                k = "cd-vantor " o ", " state
                show(state ", " o ": CPU s/s", sprintf("%.5f", c[k]), "", "<= 0.0002",
                     "floor " peer(t) " (a Qt window, a 500 ms timer)")
                show(state ", " o ": wake-ups/s", sprintf("%.1f", w[k]), "", "<= 3",
                     "floor " ((t in w) ? w[t] : "not run") " (a Qt window, a 500 ms timer)")
            }
        }
        floor = ("FloorBareSdlDiskDeviceToFirstCallback" in sp) ? \
            sprintf("floor a bare SDL device p95 %.2f", sp["FloorBareSdlDiskDeviceToFirstCallback"]) : "floor not run"
        split("PlayToFirstSamplesSdlDisk:disk PlayToFirstSamplesPulseAudio:pulse", kinds, " ")
        for (i = 1; i <= 2; i++) {
            split(kinds[i], kv, ":")
            if (kv[1] in sp)
                show("play to first samples, " kv[2] ": p95 ms", sprintf("%.2f", sp[kv[1]]), "", "<= 25",
                     sprintf("median %.2f, max %.2f; ", sm[kv[1]], sx[kv[1]]) floor)
        }
        if ("cd-vantor-pulse-heard-wrong" in c) print "the null sink did NOT hear the pattern in order"
    }' "$work/figures"
