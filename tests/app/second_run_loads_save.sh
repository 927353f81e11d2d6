#!/usr/bin/env bash
# second_run_loads_save.sh GAME SAVE_TOOL HOME: two headless runs on one fresh data folder; the
# second must load the save the first wrote, which the store counts under "Started".
set -euo pipefail
game=$1; tool=$2; home=$3
rm -rf "$home"; mkdir -p "$home"
flags=(--headless --frames 300 --data-dir "$home/data" --settings "$home/settings.json")
"$game" "${flags[@]}" > "$home/first.log" 2>&1 || { cat "$home/first.log"; exit 1; }
"$game" "${flags[@]}" > "$home/second.log" 2>&1 || { cat "$home/second.log"; exit 1; }
grep -q '\[GameController: Running\]' "$home/second.log" || { cat "$home/second.log"; exit 1; }
# The first run's save at quit reached the cloud, and the second compared it with its own.
grep -q "\[GPCSC: the cloud's experience is not above the local one\]" "$home/second.log" ||
    { cat "$home/second.log"; exit 1; }
started=$(printf 'Started' | sha256sum | cut -d' ' -f1 | tr 'a-f' 'A-F')
dump=$("$tool" --settings "$home/settings.json" dump "$home/data")
line=$(printf '%s\n' "$dump" | grep "^$started" || true)
echo "Started entry: ${line:-missing}"
[[ "$(printf '%s' "$line" | cut -f3)" == "1" ]]
