#!/usr/bin/env bash
# The window comes back as the player left it: its size, and fullscreen after F11.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill -TERM "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$dir"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$dir/game.err" ] && cat "$dir/game.err" >&2
    [ -s "$dir/data/prefs.json" ] && cat "$dir/data/prefs.json" >&2
    exit 1
}
Xvfb -displayfd 3 -screen 0 1000x900x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.err" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$dir/display")"
unset WAYLAND_DISPLAY

png_size() { python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" "$1"; }

# Plays until the window shows, sends the keys given, then asks it to close.
play() {
    local shot="$1"
    shift
    rm -f "$dir/data/drenchwick.log"
    "$bin" --mute --data-dir "$dir/data" --exit-screenshot "$shot" "${@:2}" >/dev/null 2>"$dir/game.err" &
    game_pid=$!
    local wid
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Drenchwick$' | head -n1) || fail "no window"
    # The scene has started (its reminders are set): the game is past start-up and takes keys.
    for _ in $(seq 300); do
        grep -q "Trying to Schedule" "$dir/data/drenchwick.log" 2>/dev/null && break
        sleep 0.1
    done
    sleep 0.3
    if [ -n "$1" ]; then xdotool key --window "$wid" "$1"; sleep 1; fi
    kill -TERM "$game_pid"
    wait "$game_pid" || fail "the program failed"
    game_pid=""
}

play "$dir/first.png" "" --size 420x700
[ "$(png_size "$dir/first.png")" = "420x700" ] || fail "the first window was $(png_size "$dir/first.png")"
grep -q '"Window.Width": 420' "$dir/data/prefs.json" || fail "the size was not remembered"

play "$dir/second.png" ""
[ "$(png_size "$dir/second.png")" = "420x700" ] || fail "a start without --size opened at $(png_size "$dir/second.png")"

play "$dir/toggled.png" "F11"
grep -q '"Settings.Fullscreen": 1' "$dir/data/prefs.json" || fail "F11 was not saved"

play "$dir/third.png" ""
[ "$(png_size "$dir/third.png")" = "1000x900" ] || fail "fullscreen was not restored: $(png_size "$dir/third.png")"
grep -q '"Window.Width": 420' "$dir/data/prefs.json" || fail "fullscreen overwrote the windowed size"
echo "ok"
