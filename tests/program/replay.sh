#!/usr/bin/env bash
# A recorded headless run replays to the same summary; a recording the program cannot honour is refused.
set -euo pipefail
bin="$1"
content="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A first run leaves coins to spend, so the recorded runs start from a save and shop in the menu.
"$bin" --headless --seed 3 --stage 1 --max-seconds 20 --data-dir "$dir/player" >/dev/null
cp "$dir/player/prefs.json" "$dir/save-before"
"$bin" --headless --seed 5 --runs 2 --max-seconds 20 --data-dir "$dir/player" --record "$dir/rec.jsonl" \
    >"$dir/recorded.json"
cp "$dir/player/prefs.json" "$dir/save-after"
TMPDIR="$dir" "$bin" --headless --replay "$dir/rec.jsonl" >"$dir/replayed.json"
[ "$(wc -l <"$dir/recorded.json")" -eq 2 ] || fail "expected two summaries"
cmp "$dir/recorded.json" "$dir/replayed.json" || fail "the replay's summaries differ from the recorded ones"
cmp "$dir/save-after" "$dir/player/prefs.json" || fail "the replay touched the player's save"
[ -z "$(find "$dir" -maxdepth 1 -name 'drenchwick-replay-*')" ] || fail "the replay's folder was left behind"

# A recording cut short (a window closed mid-run) plays to where it stopped and no further:
# the unfinished run gives no summary, and the replay says why.
last=$(sed -n '3s/^{"t":\([0-9]*\).*/\1/p' "$dir/rec.jsonl")
[ -n "$last" ] || fail "the recording's third line is not a step: $(sed -n 3p "$dir/rec.jsonl")"
{ head -n 3 "$dir/rec.jsonl"; echo "{\"end\":$((last + 60))}"; } >"$dir/cut.jsonl"
TMPDIR="$dir" "$bin" --headless --replay "$dir/cut.jsonl" >"$dir/cut.json" 2>"$dir/cut.err" ||
    fail "a cut-short replay failed: $(cat "$dir/cut.err")"
[ ! -s "$dir/cut.json" ] || fail "a run cut short gave a summary: $(cat "$dir/cut.json")"
grep -q "the recording ends here" "$dir/cut.err" || fail "the cut-short replay said: $(cat "$dir/cut.err")"

refused() { # expected message, then the arguments
    local want="$1"
    shift
    set +e
    "$bin" "$@" >/dev/null 2>"$dir/err"
    local rc=$?
    set -e
    [ "$rc" -eq 1 ] || fail "'$*' exited $rc, expected 1"
    grep -q "$want" "$dir/err" || fail "'$*' said: $(cat "$dir/err")"
}

cp -r "$content" "$dir/content"
printf ' ' >>"$dir/content/enemies.json" # one more byte is other content
refused "recorded with other content" --headless --replay "$dir/rec.jsonl" --content-dir "$dir/content"
sed '1s/"version":"[^"]*"/"version":"0.0.0-elsewhere"/' "$dir/rec.jsonl" >"$dir/old.jsonl"
refused "recorded with drenchwick 0.0.0-elsewhere" --headless --replay "$dir/old.jsonl"
{ head -n 3 "$dir/rec.jsonl"; echo '{"t":1,"e":[["k",9999,1]]}'; } >"$dir/bad.jsonl"
refused "line 4: " --headless --replay "$dir/bad.jsonl"
{ head -n 1 "$dir/rec.jsonl"; printf '%0.s[' $(seq 1 5000); echo; } >"$dir/deep.jsonl"
refused "line 2: nested deeper" --headless --replay "$dir/deep.jsonl"
refused "not a drenchwick replay" --headless --replay "$dir/recorded.json"
refused "it is not a file" --headless --replay "$dir"
echo "replay: ok"
