#!/usr/bin/env bash
# The balance report plays each seed as its own headless run and sums up what they printed.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Flags that only mean something with --balance, and bad ranges, are usage errors.
for args in "--seeds 2" "--balance --seeds 0" "--balance --stages 3-1" "--balance --jobs x"; do
    set +e
    # shellcheck disable=SC2086
    "$bin" $args >/dev/null 2>"$dir/err"
    rc=$?
    set -e
    [ "$rc" -eq 2 ] || fail "'$args' exited $rc, expected 2"
done
set +e
"$bin" --balance --stages 1-999 --seeds 1 >/dev/null 2>"$dir/err"
rc=$?
set -e
[ "$rc" -eq 2 ] || fail "a stage range past the content exited $rc, expected 2"

# Two seeds of stage 1, in parallel; the same two runs played one by one must agree with it.
TMPDIR="$dir" "$bin" --balance --seeds 2 --stages 1 --jobs 2 --max-seconds 8 \
    --balance-out "$dir/report.json" --balance-plot "$dir/report.svg" >"$dir/table" 2>"$dir/progress"
cat "$dir/table"
grep -q '^stage 1: 2 runs' "$dir/table" || fail "no stage 1 row"
grep -q 'seconds' "$dir/table" || fail "no run time row"
grep -q '2 of 2 runs done' "$dir/progress" || fail "no progress"
[ -z "$(find "$dir" -maxdepth 1 -name 'drenchwick-balance-*')" ] || fail "the run folders were not cleaned up"
grep -q '<svg' "$dir/report.svg" || fail "no chart"
for seed in 1 2; do
    "$bin" --headless --seed "$seed" --stage 1 --max-seconds 8 --data-dir "$dir/alone$seed" >"$dir/alone$seed.json"
done
python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
report = json.load(open(f"{d}/report.json"))
alone = [json.loads(open(f"{d}/alone{s}.json").read()) for s in (1, 2)]
runs = report["runs"]
assert [r["seed"] for r in runs] == [1, 2], runs
assert [r["summary"] for r in runs] == alone, (runs, alone)
stage = report["stages"][0]
assert stage["runs"] == 2
assert stage["timeouts"] == sum(a["result"] == "timeout" for a in alone)
seconds = sorted(a["seconds"] for a in alone)
assert abs(stage["seconds"]["median"] - (seconds[0] + seconds[1]) / 2) < 1e-9, stage
PY
echo "ok"
