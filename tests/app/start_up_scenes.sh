#!/usr/bin/env bash
# start_up_scenes.sh GAME HOME: headless runs on fresh data folders. The first goes through the
# update check, the sign-in and the game to the running state, and its save at quit reaches the
# desktop cloud; the second, with the sign-in refused by the setting, still starts the game.
set -euo pipefail
game=$1; home=$2
rm -rf "$home"; mkdir -p "$home/config"
export XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"

in_order() {  # in_order LOG REGEX...: every REGEX matches a line, each after the previous one
    local log=$1; shift
    local from=0 at
    for regex in "$@"; do
        at=$(tail -n +"$((from + 1))" "$log" | grep -En -m1 -- "$regex" | cut -d: -f1 || true)
        if [[ -z "$at" ]]; then
            cat "$log"; echo "no line matches, in order: $regex"; return 1
        fi
        from=$((from + at))
    done
}

"$game" --headless --frames 300 > "$home/first.log" 2>&1 || { cat "$home/first.log"; exit 1; }
in_order "$home/first.log" "Loaded scene 'UpdateCheck'" "End of fallbacktimer" \
    "Loaded scene 'GPSPPreloader'" "ShowResponse : Success! \(Logged in.\)" \
    "No data saved to the cloud yet" "Loaded scene 'Game'" "\[GameController: Running\]" \
    "Game Saved game at .* written"
cloud="$home/data/quelo-hospital/cloud"
[[ -s "$cloud/savegame.data" && -s "$cloud/savegame.json" ]] || { ls -la "$cloud"; exit 1; }

mkdir -p "$home/refused"
echo '{"gamesServiceSignIn": false}' > "$home/refused/settings.json"
"$game" --headless --frames 300 --data-dir "$home/refused/data" \
    --settings "$home/refused/settings.json" > "$home/refused.log" 2>&1 ||
    { cat "$home/refused.log"; exit 1; }
in_order "$home/refused.log" "Loaded scene 'GPSPPreloader'" "ShowResponse : Error \(Error while login...\)" \
    "Loaded scene 'Game'" "\[GameController: Running\]" "Not authenticated!"
[[ ! -e "$home/refused/data/cloud/savegame.data" ]] || { echo "uploaded while signed out"; exit 1; }
echo "all three scenes, then Running; refused sign-in starts the game"
