#!/usr/bin/env bash
# A start that cannot complete shows the error notice: the game runs headless on a copy of the
# shipped resources with one file broken, logs the error, exits 1 and still writes the picture of
# its last frame. Usage: start_failed_notice.sh GAME HOME PICTURE [BREAK], BREAK one of
# "no-translations" (the translation sheet removed, the default), "no-scene" (the scene file
# "Game" removed), "damaged-scene" (that file cut in half) and "unwritable-save" (the save file
# and the preferences cannot be replaced: folders stand where they go, which stops even a run
# as root). QH_RESOURCES names the shipped resources.
set -euo pipefail
game=$1; home=$2; picture=$3; break=${4:-no-translations}
resources=${QH_RESOURCES:?QH_RESOURCES names the shipped resources}
rm -rf "$home" "$picture"; mkdir -p "$home"
cp -a "$resources" "$home/resources"
case $break in
    no-translations) rm "$home/resources/Config/Language.txt"; expect='Config/Language' ;;
    no-scene) rm "$home/resources/Scenes/Game.json"; expect='scene "Game"' ;;
    damaged-scene)
        scene="$home/resources/Scenes/Game.json"
        head -c "$(( $(stat -c %s "$scene") / 2 ))" "$scene" > "$scene.half"
        mv "$scene.half" "$scene"
        expect='scene "Game"' ;;
    unwritable-save)
        mkdir -p "$home/data/saveGame.txt/in-the-way" "$home/data/prefs.json/in-the-way"
        expect='could not be' ;;
    *) echo "unknown break $break"; exit 2 ;;
esac
status=0
QH_RESOURCES="$home/resources" "$game" --scene Game --headless --frames 40 --data-dir "$home/data" \
    --settings "$home/settings.json" --screenshot "$picture" > "$home/run.log" 2>&1 || status=$?
if [[ $status -ne 1 ]] || ! grep -q "$expect" "$home/run.log" || [[ ! -s "$picture" ]]; then
    echo "exit $status, picture $( [[ -s $picture ]] && echo written || echo missing )"
    tail -n 20 "$home/run.log"
    exit 1
fi
echo "the run failed as it should and drew its last frame"
