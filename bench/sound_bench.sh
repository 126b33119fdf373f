#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a user gets from the sound side: the real program playing a pattern image through a
# private PulseAudio server with a null sink and through SDL's disk driver into a file on a tmpfs,
# driven over a private session bus with playerctl as the desktop's media keys would, on each
# platform of bench/platform.sh (its window on an Xvfb through xcb, on a headless weston through
# Wayland, and offscreen as the extra row). For each: CPU seconds per audio second and wake-ups
# per second of the whole process, read from /proc while it plays, then idle with the disc in,
# then paused, and beside each the display server's own CPU over the same seconds. Beside them,
# in the same run: Audacious and VLC with their windows on the Xvfb, and their headless forms as
# extra rows, when they are installed (a missing one is reported, not failed), each configured
# before it is measured and counted only when it is seen playing through the named output (its
# stream at the server, or its output file growing); and the floors: pacat, the server's own
# bare client; bench/bare_sdl_player, SDL handed the pattern's samples with nothing else; and,
# for idle and paused, an empty Qt window on the same platform whose timer wakes it as often as
# the player's monitor tick. The null sink's monitor is recorded with parec while the program
# plays and checked: the pattern's first sample first, every sample in order.
#
# Usage: bench/sound_bench.sh [build folder, default build] [seconds per figure, default 20]
# With BENCH_ROWS set, the table's rows also go to that file as tools/bench reads them.
# Needs pulseaudio, pulseaudio-utils, dbus-daemon and playerctl (tools/setup installs them).
# CPU is the threads' run time in /proc/PID/task/*/sched (nanoseconds; /proc/PID/stat's clock
# ticks are 10 ms, too coarse for a few milliseconds a second, and are shown beside it); wake-ups
# are the voluntary and involuntary context switches in /proc/PID/task/*/status; a display
# server's CPU is its threads' /proc/PID/task/*/schedstat.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-20}
program=${VANTOR_PROGRAM:-$build/app/cd-vantor}
tool=$build/bench/sound_bench_tool
# shellcheck source=bench/platform.sh
source "$root/bench/platform.sh"
for need in "$program" "$tool"; do
    [ -x "$need" ] || { echo "sound_bench: $need is not built" >&2; exit 2; }
done
for need in pulseaudio parec pacat pactl dbus-daemon playerctl; do
    command -v "$need" >/dev/null || { echo "sound_bench: $need is missing (tools/setup)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/sound-bench-XXXXXX)
# What the disk outputs write: a tmpfs, where a growing file costs what a sound card's buffer
# would, memory.
disk=$(mktemp -d /dev/shm/sound-bench-XXXXXX)
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null
    rm -rf "$work" "$disk"
}
trap cleanup EXIT
[ "$(stat -f -c %T "$disk")" = tmpfs ] || { echo "sound_bench: /dev/shm is no tmpfs" >&2; exit 1; }
chmod 777 "$disk"  # VLC writes there as nobody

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
"$tool" image "$work" $((seconds + 15))
image=$work/pattern.cue wav=$work/pattern.wav
platforms=$(bench_platforms)

# "tid name switches run-ms" per thread of $1, then the process's clock ticks and the display
# server's nanoseconds.
snapshot() {
    local t
    for t in /proc/"$1"/task/*; do
        printf '%s %s %s %s\n' "${t##*/}" "$(tr ' ' _ <"$t/comm")" \
            "$(awk '/ctxt_switches/ {s += $2} END {print s}' "$t/status")" \
            "$(awk '/se.sum_exec_runtime/ {print $3}' "$t/sched")"
    done 2>/dev/null
    awk '{sub(/.*\) /, ""); print "ticks", $12 + $13}' /proc/"$1"/stat
    echo "server $(bench_cpu_ns "${bench_server_pid:-}")"
}

# Whether what process $2 plays reaches its named output, said in one line: $1 is pulse (an
# uncorked stream of the process at the server) or file (the file $3 grew by at least half the
# pattern's rate over the $seconds since it had $4 bytes).
proof() {
    case $1 in
    pulse)
        if pactl list sink-inputs | awk -v pid="$2" '
            /^Sink Input #/ { if (mine && open) found = 1; mine = 0; open = 0 }
            /^[[:space:]]*Corked: no/ { open = 1 }
            index($0, "application.process.id = \"" pid "\"") { mine = 1 }
            END { exit !(found || (mine && open)) }'; then
            echo "proven: its stream plays at the server"
        else
            echo "NOT PROVEN: no stream of it plays at the server"
        fi
        ;;
    file)
        local grown=$(($(stat -c %s "$3" 2>/dev/null || echo 0) - $4))
        if [ "$grown" -ge $((88200 * seconds)) ]; then
            echo "proven: its output file grew $((grown / seconds)) bytes/s"
        else
            echo "NOT PROVEN: its output file grew $((grown / seconds)) bytes/s"
        fi
        ;;
    esac
}

# measure PID KEY LABEL [pulse | file FILE]: the process over $seconds, and with pulse or file
# the proof that it played there; adds "KEY|LABEL|cpu_s_per_s|wakeups_per_s|server_s_per_s|proof"
# to $work/figures (for the table) and prints it with its busiest threads.
measure() {
    local before after size=0 proven="-"
    [ "${4:-}" = file ] && size=$(stat -c %s "$5" 2>/dev/null || echo 0)
    before=$(snapshot "$1")
    sleep "$seconds"
    after=$(snapshot "$1")
    [ -n "${4:-}" ] && proven=$(proof "$4" "$1" "${5:-}" "$size")
    awk -v secs="$seconds" -v key="$2" -v label="$3" -v proven="$proven" \
        -v hz="$(getconf CLK_TCK)" -v out="$work/figures" '
        NR == FNR {
            if ($1 == "ticks") t0 = $2; else if ($1 == "server") s0 = $2
            else { sw0[$1] = $3; ms0[$1] = $4 }
            next
        }
        $1 == "ticks" { t1 = $2; next }
        $1 == "server" { s1 = $2; next }
        { dsw = $3 - sw0[$1]; dms = $4 - ms0[$1]; sw += dsw; ms += dms
          threads[$2] += dsw; runs[$2] += dms }
        END {
            line = ""
            for (n in threads) if (threads[n] / secs >= 0.5)
                line = line sprintf(" %s %.1f/s %.5f s/s", n, threads[n] / secs, runs[n] / 1000 / secs)
            server = (s1 - s0) / 1e9 / secs
            printf "  %-48s cpu %.5f s/s (stat ticks %.4f)  wake-ups %.1f/s  display server %.5f s/s;%s\n",
                label, ms / 1000 / secs, (t1 - t0) / hz / secs, sw / secs, server, line
            if (proven != "-") printf "    %s\n", proven
            printf "%s|%s|%.5f|%.1f|%.5f|%s\n", key, label, ms / 1000 / secs, sw / secs, server,
                proven >> out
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

# cd-vantor on the image on platform $1 through output $2 (pulse or disk): idle, playing, paused.
run_program() {
    local platform=$1 output=$2 pid recorder="" file="" what
    bench_use_platform "$platform"
    what="cd-vantor $output, $(bench_platform_label "$platform")"
    if [ "$output" = pulse ]; then
        env -u SDL_AUDIODRIVER "$program" "${bench_program_args[@]}" "$image" \
            >"$work/program-$output.log" 2>&1 &
    else
        file=$disk/cd-vantor.raw
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$file "$program" "${bench_program_args[@]}" \
            "$image" >"$work/program-$output.log" 2>&1 &
    fi
    pid=$!
    started+=("$pid")
    await_player
    sleep 2
    measure "$pid" "cd-vantor.$output.$platform.idle" "$what, idle with a disc in"
    if [ "$output" = pulse ]; then
        parec -d null.monitor --format=s16le --rate=44100 --channels=2 >"$work/heard.raw" &
        recorder=$!
        started+=("$recorder")
        sleep 0.5
    fi
    playerctl -p cd_vantor play
    sleep 2
    if [ "$output" = pulse ]; then
        measure "$pid" "cd-vantor.$output.$platform.playing" "$what, playing" pulse
    else
        measure "$pid" "cd-vantor.$output.$platform.playing" "$what, playing" file "$file"
    fi
    playerctl -p cd_vantor pause
    sleep 1
    if [ "$output" = pulse ]; then
        echo "  streams at the server while paused: $(pactl list short sink-inputs | wc -l)"
    fi
    measure "$pid" "cd-vantor.$output.$platform.paused" "$what, paused"
    playerctl -p cd_vantor stop
    if [ -n "$recorder" ]; then
        kill "$recorder"
        wait "$recorder" 2>/dev/null || true
        echo "  what the null sink's monitor heard (the pattern from its first frame, in order):"
        if "$tool" check "$work/heard.raw" | sed 's/^/    /'; then
            echo "    heard: right"
        else
            echo "    heard: WRONG"
            echo "heard-wrong.$platform|$what|1|1|0|-" >>"$work/figures"
        fi
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    rm -f "$file"
}

# run_peer KEY LABEL PROOF COMMAND...: a peer started on the image, measured while it plays (or,
# with STATE set, in that state); PROOF is pulse, file FILE or none.
run_peer() {
    local key=$1 label=$2 proof=() pid
    shift 2
    case $1 in
    pulse) proof=(pulse); shift ;;
    file) proof=(file "$2"); shift 2 ;;
    none) shift ;;
    esac
    "$@" >"$work/peer.log" 2>&1 &
    pid=$!
    started+=("$pid")
    sleep "${PEER_START:-2}"
    if kill -0 "$pid" 2>/dev/null; then
        measure "$pid" "$key" "$label, ${STATE:-playing}" "${proof[@]}"
    else
        echo "  $label ended early: $(tail -1 "$work/peer.log")"
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ "${proof[0]:-}" = file ] && rm -f "${proof[1]}"
    return 0
}

# VLC will not run as root: it runs as nobody then, with a home of its own, on our server and
# display.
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

# Audacious picks its output from its plugin registry, which its first start writes (until then
# it tries one output after another): one start writes it, unmeasured, then each row enables the
# output it names there, alone, and checks that it took.
audacious_registry() {
    local registry=$XDG_CONFIG_HOME/audacious/plugin-registry pid
    audacious -H >"$work/audacious-first.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do [ -s "$registry" ] && break; sleep 0.1; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -s "$registry" ]
}
audacious_output() {
    local registry=$XDG_CONFIG_HOME/audacious/plugin-registry
    awk -v want="/$1.so" '
        /^[a-z]+ \// { output = ($1 == "output"); mine = output && substr($2, length($2) - length(want) + 1) == want }
        output && $1 == "enabled" { $2 = mine ? 1 : 0 }
        { print }' "$registry" >"$registry.new"
    mv "$registry.new" "$registry"
    awk -v want="/$1.so" '
        /^[a-z]+ \// { mine = $1 == "output" && substr($2, length($2) - length(want) + 1) == want }
        mine && $0 == "enabled 1" { found = 1 }
        END { exit !found }' "$registry"
}

# The peers on the display of platform $1 (their windows) and headless, through output $2.
run_peers() {
    local platform=$1 output=$2 on windows
    bench_use_platform "$platform"
    on=$(bench_platform_label "$platform")
    if [ "$platform" = offscreen ]; then
        echo "  the peers' windows: no display in this run"
        windows=""
    else
        windows=1
    fi
    if command -v audacious >/dev/null && [ -s "$XDG_CONFIG_HOME/audacious/plugin-registry" ]; then
        if [ "$output" = pulse ]; then
            if [ -n "$windows" ]; then
                audacious_output pulse_audio
                run_peer "audacious-window.pulse" "audacious pulse, its window on $on" pulse \
                    audacious "$wav"
            fi
            audacious_output pulse_audio
            run_peer "audacious-headless.pulse" "audacious pulse, headless" pulse audacious -H "$wav"
        else
            if [ -n "$windows" ]; then
                audacious_output sdlout
                SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$disk/audacious.raw run_peer \
                    "audacious-window.disk" "audacious disk, its window on $on" \
                    file "$disk/audacious.raw" audacious "$wav"
            fi
            audacious_output sdlout
            SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$disk/audacious.raw run_peer \
                "audacious-headless.disk" "audacious disk, headless" \
                file "$disk/audacious.raw" audacious -H "$wav"
        fi
    else
        echo "  audacious: not installed, or its first start wrote no plugin registry"
    fi
    # VLC has no SDL output: its row through a file is its own file output into the same tmpfs.
    local vlc_out=(--aout=pulse) vlc_proof=(pulse)
    if [ "$output" = disk ]; then
        vlc_out=(--aout=afile "--audiofile-file=$disk/vlc.raw")
        vlc_proof=(file "$disk/vlc.raw")
    fi
    if [ -z "$windows" ]; then
        :
    elif command -v vlc >/dev/null && [ -e /usr/lib/x86_64-linux-gnu/vlc/plugins/gui/libqt_plugin.so ]; then
        PEER_START=4 run_peer "vlc-window.$output" "vlc $output, its Qt window on $on" \
            "${vlc_proof[@]}" as_vlc_user vlc -I qt --no-qt-privacy-ask --no-qt-video-autoresize \
            --no-video "${vlc_out[@]}" "$wav"
    else
        echo "  vlc with its Qt interface: not installed"
    fi
    if command -v cvlc >/dev/null; then
        run_peer "vlc-headless.$output" "vlc $output, headless (cvlc)" "${vlc_proof[@]}" \
            as_vlc_user cvlc --no-video "${vlc_out[@]}" "$wav"
    else
        echo "  vlc: not installed"
    fi
}

echo "sound_bench: $(basename "$program") on a $((seconds + 15)) s pattern image, $seconds s per figure, on: $platforms"
echo "  load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
command -v audacious >/dev/null && audacious_registry
for platform in $platforms; do
    echo "on $(bench_platform_label "$platform"):"
    run_program "$platform" pulse
    run_program "$platform" disk
    STATE=idle run_peer "qt-window.$platform.idle" \
        "empty qt window, 500 ms timer, $(bench_platform_label "$platform")" none \
        "$build/bench/empty-qt-window" --tick 500
done
# The peers' windows on the first display platform of the run, where the goals are set.
peers_on=${platforms%% *}
echo "the peers and floors through PulseAudio (a private server, null sink):"
run_peers "$peers_on" pulse
run_peer "pacat.pulse" "pacat pulse" pulse \
    sh -c "exec pacat --raw --format=s16le --rate=44100 --channels=2 <'$wav'"
echo "the peers and floors through SDL's disk driver (into a file on a tmpfs):"
run_peers "$peers_on" disk
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$disk/bare.raw run_peer "bare-sdl.disk" "bare sdl disk" \
    file "$disk/bare.raw" "$build/bench/bare-sdl-player"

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
            printf "start.%s|%s|%s|%s|0|-\n", name, m, p, x >> out
        }'
else
    echo "play to first samples: $starts is not built"
fi
echo "  load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

# The table, one row a line: what, figure, goal, floor or peer, verdict (tab-separated). A figure
# whose output is not proven is not counted: its row says so instead of a figure.
rows=$work/rows
awk -F'|' -v platforms="$platforms" -v peers_on="$peers_on" '
    { label[$1] = $2; c[$1] = $3; w[$1] = $4; s[$1] = $5; p[$1] = $6 }
    function counted(k) { return (k in c) && p[k] !~ /^NOT PROVEN/ }
    function peer(k, with_server) {
        if (!(k in c)) return "not run"
        if (!counted(k)) return "not counted (" substr(p[k], 13) ")"
        return sprintf("%.5f", c[k]) (with_server && s[k] > 0 ? sprintf(" + %s %.5f", server, s[k]) : "")
    }
    function wpeer(k) { return !(k in c) ? "not run" : !counted(k) ? "not counted" : w[k] }
    function verdict(fig, limit) { return limit == "" ? "-" : fig + 0 <= limit + 0 ? "met" : "MISSED" }
    function row(what, fig, goal, beside, v) { printf "%s\t%s\t%s\t%s\t%s\n", what, fig, goal, beside, v }
    function name(pl) { return pl == "xcb" ? "xcb" : pl == "wayland" ? "Wayland" : "offscreen, no display" }
    function server_of(pl) { return pl == "xcb" ? "Xvfb" : pl == "wayland" ? "weston" : "" }
    END {
        n = split(platforms, pls, " ")
        split("pulse disk", outs, " ")
        for (o = 1; o <= 2; o++) {
            out = outs[o]
            aw = "audacious-window." out; ah = "audacious-headless." out
            vw = "vlc-window." out; vh = "vlc-headless." out
            fk = out == "pulse" ? "pacat.pulse" : "bare-sdl.disk"
            fname = out == "pulse" ? "pacat" : "bare SDL"
            server = server_of(peers_on)
            peers = sprintf("audacious, its window on %s, %s; headless %s; vlc, its window, %s; cvlc %s; floor %s %s",
                name(peers_on), peer(aw, 1), peer(ah, 0), peer(vw, 1), peer(vh, 0), fname, peer(fk, 0))
            wpeers = sprintf("audacious window %s, headless %s; vlc window %s, cvlc %s; floor %s %s",
                wpeer(aw), wpeer(ah), wpeer(vw), wpeer(vh), fname, wpeer(fk))
            half = counted(aw) ? sprintf("%.5f", c[aw] / 2) : ""
            for (i = 1; i <= n; i++) {
                pl = pls[i]; server = server_of(pl)
                k = "cd-vantor." out "." pl ".playing"
                at = " (" name(pl) ")"
                if (!(k in c)) { row("CPU s per audio s playing, " out at, "not measured", "", "", "-"); continue }
                if (!counted(k)) {
                    row("CPU s per audio s playing, " out at, "not counted: " substr(p[k], 13), "", "", "-")
                    continue
                }
                fig = sprintf("%.5f", c[k]) (server != "" ? sprintf(" + %s %.5f", server, s[k]) : "")
                row("CPU s per audio s playing, " out at, fig,
                    half != "" ? "<= " half " (half of Audacious with its window)" : "<= half of Audacious with its window (not counted)",
                    peers, verdict(c[k], half))
                row("Wake-ups/s playing, " out at, w[k], "<= 15", wpeers, verdict(w[k], 15))
                t = "qt-window." pl ".idle"
                for (st = 1; st <= 2; st++) {
                    state = st == 1 ? "idle" : "paused"
                    k = "cd-vantor." out "." pl "." state
                    if (!(k in c) || !(t in c)) continue
                    fig = sprintf("%.5f", c[k]) (server != "" ? sprintf(" + %s %.5f", server, s[k]) : "")
                    row((st == 1 ? "Idle with a disc in, " : "Paused, ") out at ": CPU s/s", fig,
                        sprintf("<= %.5f (1.3x floor)", 1.3 * c[t]),
                        sprintf("floor %.5f%s (a Qt window, a 500 ms timer)", c[t],
                                server != "" ? sprintf(" + %s %.5f", server, s[t]) : ""),
                        verdict(c[k], 1.3 * c[t]))
                    row((st == 1 ? "Idle with a disc in, " : "Paused, ") out at ": wake-ups/s", w[k],
                        sprintf("<= %.1f (1.3x floor)", 1.3 * w[t]),
                        sprintf("floor %s (a Qt window, a 500 ms timer)", w[t]), verdict(w[k], 1.3 * w[t]))
                }
            }
        }
        # The peers and floors themselves, each with what proved its output (or that nothing did).
        split("audacious-window.pulse audacious-headless.pulse vlc-window.pulse vlc-headless.pulse pacat.pulse audacious-window.disk audacious-headless.disk vlc-window.disk vlc-headless.disk bare-sdl.disk", ps, " ")
        for (i = 1; i in ps; i++) {
            k = ps[i]
            if (!(k in c)) continue
            server = server_of(peers_on)
            row("Peer or floor: " label[k] ", CPU s per audio s",
                counted(k) ? sprintf("%.5f", c[k]) (s[k] > 0 ? sprintf(" + %s %.5f", server, s[k]) : "") : "not counted",
                "-", sprintf("%s; wake-ups %s/s", p[k], w[k]), counted(k) ? "counted" : "NOT COUNTED")
        }
        for (i = 1; i <= n; i++)
            if (("heard-wrong." pls[i]) in c)
                row("What the null sink heard (" name(pls[i]) ")", "WRONG", "the pattern in order", "-", "MISSED")
        # start.NAME: the median in the label field, the 95th percentile as the CPU, the max as
        # the wake-ups.
        floor = ("start.FloorBareSdlDiskDeviceToFirstCallback" in c) ? \
            sprintf("floor a bare SDL device p95 %.2f", c["start.FloorBareSdlDiskDeviceToFirstCallback"]) : "floor not run"
        split("PlayToFirstSamplesSdlDisk:disk PlayToFirstSamplesPulseAudio:pulse", kinds, " ")
        for (i = 1; i <= 2; i++) {
            split(kinds[i], kv, ":")
            k = "start." kv[1]
            if (k in c)
                row("Play to first samples, " kv[2] ": p95 ms", sprintf("%.2f", c[k]), "<= 25",
                    sprintf("median %.2f, max %.2f; ", label[k], w[k]) floor, verdict(c[k], 25))
        }
    }' "$work/figures" >"$rows"
echo
column -t -s $'\t' "$rows"
[ -z "${BENCH_ROWS:-}" ] || cp "$rows" "$BENCH_ROWS"
