#!/usr/bin/env bash
# The headless program's contract: flags, exit codes, the summary line and progress kept
# across runs in one data folder.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Bad command lines exit 2 with a usage message.
for args in "--bogus" "--headless --seed" "--headless --seed x" "--headless --stage 0" "--headless --max-seconds -1" "--headless --max-seconds 1e18" \
    "--headless --runs 0" "--headless --runs two" "--headless --scene bogus" "--headless --clicks c.txt" \
    "--headless --remote-config" "--headless --scene lab --record r.jsonl"; do
    set +e
    # shellcheck disable=SC2086
    "$bin" $args --data-dir "$dir/bad" >"$dir/out" 2>"$dir/err"
    rc=$?
    set -e
    [ "$rc" -eq 2 ] || fail "'$args' exited $rc, expected 2"
    grep -q "usage:" "$dir/err" || fail "'$args' printed no usage"
done
set +e
env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --data-dir "$dir/bad" >/dev/null 2>"$dir/err"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "without --headless the program exited $rc, expected 2"
grep -q -- "--headless" "$dir/err" || fail "without a window the program does not point to --headless"

# Two runs in one data folder: the counts grow.
data="$dir/data"
first=$("$bin" --headless --seed 5 --max-seconds 12 --data-dir "$data" --debug)
echo "$first"
echo "$first" | grep -q '"result":"timeout"' || fail "first run: $first"
echo "$first" | grep -q '"stage":1' || fail "first run stage: $first"
# The starting weapon is always among the weapons the run ended with.
echo "$first" | grep -Eq '"weapons":\{("[A-Za-z]+":[0-9]+,)*"WaterHose":[1-9]' || fail "first run weapons: $first"
second=$("$bin" --headless --seed 5 --max-seconds 12 --data-dir "$data" --debug)
grep -q '"text":"RunFinished002:Level001"' "$data/analytics.jsonl" || fail "no RunFinished002:Level001 in analytics"
grep -q 'LevelStarted:Level001:Attempt02' "$data/drenchwick.log" || fail "the second start does not report attempt 2"
[ "$(grep -c '"kind":"progression","status":"Start"' "$data/analytics.jsonl")" -eq 2 ] || fail "expected two starts"

# The second run asks for the store review once; a desktop records it. Later runs never ask.
[ -f "$data/review.json" ] || fail "the second run did not record a review request"
grep -q '"HAS_REVIEWED_KEY": *1' "$data/prefs.json" || fail "HAS_REVIEWED_KEY was not saved"
"$bin" --headless --seed 5 --max-seconds 3 --data-dir "$data" >/dev/null
[ "$(grep -c '"time"' "$data/review.json")" -eq 1 ] || fail "the review was asked for again: $(cat "$data/review.json")"

# Damaged remote settings keep the defaults with one warning; a named file that is missing warns too.
echo '{"debug_v": ' >"$data/remote-config.json"
"$bin" --headless --max-seconds 1 --data-dir "$data" >/dev/null 2>"$dir/err"
[ "$(grep -c 'remote-config.json are damaged' "$dir/err")" -eq 1 ] || fail "damaged remote settings: $(cat "$dir/err")"
"$bin" --headless --max-seconds 1 --data-dir "$data" --remote-config "$dir/none.json" >/dev/null 2>"$dir/err"
grep -q "Cannot read the remote settings $dir/none.json" "$dir/err" || fail "missing --remote-config: $(cat "$dir/err")"
rm "$data/remote-config.json"

# Runs in a row go through the end screen: a timed-out run is tried again at the same stage.
mapfile -t runs < <("$bin" --headless --runs 2 --seed 5 --max-seconds 6 --data-dir "$dir/runs")
[ "${#runs[@]}" -eq 2 ] || fail "--runs 2 printed ${#runs[@]} lines"
for line in "${runs[@]}"; do
    echo "$line" | grep -q '"stage":1,' || fail "a retry left stage 1: $line"
    echo "$line" | grep -q '"wallet":' || fail "no wallet: $line"
done
[ "$(grep -c '"kind":"progression","status":"Start"' "$dir/runs/analytics.jsonl")" -eq 2 ] || fail "--runs 2 started $(grep -c Start "$dir/runs/analytics.jsonl") runs"

# The same seed and inputs give the same summary.
again=$("$bin" --headless --seed 5 --max-seconds 12 --data-dir "$dir/other")
[ "$again" = "$first" ] || fail "same seed, different summary: $again vs $first"

# --stage sets the saved stage before the run.
staged=$("$bin" --headless --stage 3 --max-seconds 5 --data-dir "$dir/staged")
echo "$staged" | grep -q '"stage":3' || fail "--stage 3: $staged"
grep -q '"text":"003"' "$dir/staged/analytics.jsonl" || fail "--stage 3 did not report level 003"

# A data folder that cannot be written is found before anything is played.
touch "$dir/plain"
set +e
"$bin" --headless --max-seconds 5 --data-dir "$dir/plain/data" >"$dir/out" 2>"$dir/err"
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "an unwritable data folder exited $rc, expected 1"
grep -q "$dir/plain/data" "$dir/err" || fail "the unwritable folder is not named: $(cat "$dir/err")"
[ ! -s "$dir/out" ] || fail "a run was played into an unwritable folder: $(cat "$dir/out")"

# FIFOs in place of the data files neither hang the program nor stop it from playing.
mkdir "$dir/fifo"
for f in prefs.json notifications.json analytics.jsonl drenchwick.log; do mkfifo "$dir/fifo/$f"; done
set +e
out=$(timeout 60 "$bin" --headless --max-seconds 3 --data-dir "$dir/fifo" 2>"$dir/err")
rc=$?
set -e
[ "$rc" -eq 0 ] || fail "FIFOs in the data folder: exit $rc: $(cat "$dir/err")"
echo "$out" | grep -q '"result":"timeout"' || fail "FIFOs in the data folder: no run: $out"

# One data folder, one process: a second one says so and exits 1.
"$bin" --headless --max-seconds 100000 --autopilot none --data-dir "$dir/busy" >/dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do
    [ -s "$dir/busy/drenchwick.lock" ] && break
    sleep 0.1
done
set +e
"$bin" --headless --max-seconds 5 --data-dir "$dir/busy" >"$dir/out" 2>"$dir/err"
rc=$?
set -e
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
[ "$rc" -eq 1 ] || fail "a second process on one data folder exited $rc, expected 1"
grep -q "in use" "$dir/err" || fail "the second process does not say the folder is in use: $(cat "$dir/err")"

# The merge laboratory through scripted clicks: the hydrant and the sprinkler on the top
# shelf (where the 540x960 screen shows them) fuse into their recipe.
printf '# hydrant, sprinkler\n30 125 346\n60 222 346\n' >"$dir/clicks.txt"
lab=$("$bin" --headless --scene lab --clicks "$dir/clicks.txt" --data-dir "$dir/lab")
echo "$lab" | grep -q '"plates":\["Hydrant","Sprinkler"\],"status":"TSUNAMI","result":"Tsunami"' || fail "lab: $lab"
grep -q 'POP' "$dir/lab/drenchwick.log" || fail "no POP in the log"
printf '30 125 346\n31 222 346\n' >"$dir/bad-clicks.txt"
set +e
"$bin" --headless --scene lab --clicks "$dir/bad-clicks.txt" --data-dir "$dir/lab" >/dev/null 2>"$dir/err"
code=$?
set -e
[ "$code" -eq 2 ] || fail "bad clicks exited $code"
grep -q "bad-clicks.txt:2: a click needs a frame after" "$dir/err" || fail "bad clicks: $(cat "$dir/err")"
echo "ok"
