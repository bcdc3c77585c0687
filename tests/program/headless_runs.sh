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
    "--headless --runs 0" "--headless --runs two"; do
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
echo "ok"
