#!/usr/bin/env bash
# --screenshot with no display at all: the scripted start renders off-screen through EGL and
# writes a PNG of the asked size, and the run it shows has started.
set -euo pipefail
bin="$1"
check="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$dir/err" >&2 2>/dev/null || true; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --data-dir "$dir/data" --screenshot "$dir/shot.png" --frames 80 \
    --size 200x300 --exit-report "$dir/report.json" >"$dir/out" 2>"$dir/err" || fail "the screenshot run failed"
grep -q "wrote $dir/shot.png (200 x 300, 80 frames" "$dir/out" || fail "unexpected output: $(cat "$dir/out")"
set +e
"$check" "$dir/shot.png" >"$dir/check"
set -e
grep -q "200 x 300" "$dir/check" || fail "the picture is not 200 x 300: $(cat "$dir/check")"
grep -Eq '"started_by":"button"' "$dir/report.json" || fail "the scripted start did not start the run"
grep -q '"frames":80' "$dir/report.json" || fail "not 80 frames: $(cat "$dir/report.json")"

# One screen with sample data: its picture, and its layout as one JSON line per widget.
env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$dir/home" "$bin" --screen shop --size 300x200 --screenshot "$dir/shop.png" \
    --layout-report "$dir/shop.jsonl" >"$dir/out" 2>"$dir/err" || fail "the shop screen failed"
"$check" "$dir/shop.png" | grep -q "300 x 200" || fail "the shop picture is not 300 x 200"
grep -q '^{"screen":"shop","panel":"UpgradeMenu","kind":"button","name":"BackButton","rect":\[' "$dir/shop.jsonl" ||
    fail "no back button in the layout: $(head -3 "$dir/shop.jsonl")"
grep -q '"kind":"text","name":"Title",.*"text_rect":\[.*"clip":\[' "$dir/shop.jsonl" ||
    fail "the shop's rows carry no text rect or clip: $(grep Title "$dir/shop.jsonl" | head -2)"
[ ! -e "$dir/home/drenchwick/prefs.json" ] || fail "the sample save went to the player's data folder"

# A bad value is refused like any other flag.
set +e
"$bin" --screenshot "$dir/x.png" --frames 0 >/dev/null 2>"$dir/err"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "--frames 0 exited $rc, expected 2"
echo "ok"
