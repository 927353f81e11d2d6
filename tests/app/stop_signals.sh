#!/usr/bin/env bash
# stop_signals.sh GAME SAVE_TOOL HOME: SIGTERM, SIGINT and SIGHUP, each sent at a random frame of
# a headless run and of a windowed run (dummy video driver) on a copy of one data folder, end the
# run through the quit save: exit code 0, and the save holds this session's "Started" count and
# its player. Then kill -9 at random moments of 30 runs; the next start leaves no temporary file
# of the game's own names, and nothing else in the folder is touched.
set -euo pipefail
game=$1; tool=$2; home=$3
rm -rf "$home"; mkdir -p "$home"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

hash_of() { printf '%s' "$1" | sha256sum | cut -d' ' -f1 | tr 'a-f' 'A-F'; }
started_key=$(hash_of Started)
# The player's record is the entry whose text holds "uId"; its "id" names the player.
player_id() { printf '%s\n' "$1" | grep '"uId"' | grep -o '"id":[0-9][0-9]*,.*"uId":[0-9]*'; }

"$game" --headless --frames 300 --data-dir "$home/base/data" --settings "$home/base/settings.json" \
    > "$home/base.log" 2>&1 || { cat "$home/base.log"; exit 1; }
base_dump=$("$tool" --settings "$home/base/settings.json" dump "$home/base/data" 2> /dev/null)
base_started=$(printf '%s\n' "$base_dump" | grep "^$started_key" | cut -f3 || true)
base_started=${base_started:-0}
base_player=$(player_id "$base_dump")
[[ -n "$base_player" ]] || { echo "no player in the first save"; exit 1; }

# Every run in the background at once; each waits for its game to run, then a random time.
pids=()
for mode in headless window; do
    for signal in TERM INT HUP; do
        dir="$home/$mode-$signal"
        cp -a "$home/base" "$dir"
        flags=(--data-dir "$dir/data" --settings "$dir/settings.json")
        [[ $mode == headless ]] && flags+=(--headless)
        (
            "$game" "${flags[@]}" > "$dir.log" 2>&1 &
            pid=$!
            # Up to a minute: a sanitised build started six times at once on a loaded
            # machine can take more than ten seconds to run.
            for _ in $(seq 1200); do
                grep -q '\[GameController: Running\]' "$dir.log" && break
                sleep 0.05
            done
            sleep "0.$((RANDOM % 10))"
            kill -"$signal" "$pid"
            status=0
            wait "$pid" || status=$?
            echo "$status" > "$dir.status"
        ) &
        pids+=($!)
    done
done
for pid in "${pids[@]}"; do wait "$pid"; done

failures=0
for mode in headless window; do
    for signal in TERM INT HUP; do
        dir="$home/$mode-$signal"
        status=$(cat "$dir.status")
        dump=$("$tool" --settings "$dir/settings.json" dump "$dir/data" 2> /dev/null || true)
        started=$(printf '%s\n' "$dump" | grep "^$started_key" | cut -f3 || true)
        player=$(player_id "$dump")
        echo "$mode SIG$signal: exit $status, Started $base_started -> $started, player $player"
        if [[ $status -ne 0 || "$started" != "$((base_started + 1))" || "$player" != "$base_player" ]] ||
            ! grep -q '\[GameController: Running\]' "$dir.log"; then
            tail -n 20 "$dir.log"; failures=$((failures + 1))
        fi
    done
done

# kill -9, fifteen runs at a time; then one short start on each folder.
stray() { find "$1" -name '.*.tmp-*' \( -path '*/data/*' -o -name '.settings.json.tmp-*' \); }
for batch in 0 1; do
    pids=()
    for n in $(seq 10 24); do
        dir="$home/kill-$batch$n"
        cp -a "$home/base" "$dir"
        # Not the game's own: must be left alone.
        printf 'mine' > "$dir/data/.notes.txt.tmp-1-1"
        (
            "$game" --headless --data-dir "$dir/data" --settings "$dir/settings.json" \
                > "$dir.log" 2>&1 &
            pid=$!
            sleep "$((RANDOM % 2)).$((RANDOM % 10))"
            kill -KILL "$pid" 2> /dev/null || true
            wait "$pid" 2> /dev/null || true
        ) &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid"; done
done
left=0
for dir in "$home"/kill-*/; do
    left=$((left + $(stray "$dir" | grep -vc 'notes.txt' || true)))
done
echo "temporary files left by kill -9: $left"
for dir in "$home"/kill-*/; do
    # An interrupted write of a game that is gone, whatever it was doing.
    printf 'x' > "$dir/data/.saveGame.txt.tmp-999999999-0"
    "$game" --headless --frames 1 --data-dir "$dir/data" --settings "$dir/settings.json" \
        > "$dir/next.log" 2>&1 && echo 0 > "$dir/next.status" || echo 1 > "$dir/next.status" &
done
wait
for dir in "$home"/kill-*/; do
    if [[ "$(cat "$dir/next.status")" != 0 ]]; then
        cat "$dir/next.log"; failures=$((failures + 1))
    fi
    if [[ -n "$(stray "$dir" | grep -v 'notes.txt')" ]] || [[ ! -f "$dir/data/.notes.txt.tmp-1-1" ]]; then
        echo "after the next start in $dir:"; find "$dir" -name '.*'; failures=$((failures + 1))
    fi
done
echo "$failures failure(s)"
[[ $failures -eq 0 ]]
