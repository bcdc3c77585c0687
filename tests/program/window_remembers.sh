#!/usr/bin/env bash
# The window comes back as the player left it: its size, and fullscreen after F11.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
fail() {
    echo "FAIL: $*" >&2
    [ -s "$dir/game.err" ] && cat "$dir/game.err" >&2
    [ -s "$dir/data/prefs.json" ] && cat "$dir/data/prefs.json" >&2
    exit 1
}
. "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1000x900

png_size() { python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" "$1"; }

# Plays until the window shows, sends the keys given, then asks it to close.
play() {
    local shot="$1"
    shift
    rm -f "$dir/data/drenchwick.log"
    "$bin" --mute --data-dir "$dir/data" --exit-screenshot "$shot" "${@:2}" >/dev/null 2>"$dir/game.err" &
    game_pid=$!
    local wid
    wid=$(game_window)
    wait_for_scene "$dir/data/drenchwick.log"
    sleep 0.3
    if [ -n "$1" ]; then xdotool key --window "$wid" "$1"; sleep 1; fi
    stop_game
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
