#!/usr/bin/env bash
# A start that cannot complete shows the error notice: the game runs headless on a copy of the
# shipped resources without the translation sheet, logs the error, exits 1 and still writes the
# picture of its last frame. Usage: start_failed_notice.sh GAME HOME PICTURE (QH_RESOURCES names
# the shipped resources).
set -euo pipefail
game=$1; home=$2; picture=$3
resources=${QH_RESOURCES:?QH_RESOURCES names the shipped resources}
rm -rf "$home" "$picture"; mkdir -p "$home"
cp -a "$resources" "$home/resources"
rm "$home/resources/Config/Language.txt"
status=0
QH_RESOURCES="$home/resources" "$game" --scene Game --headless --frames 40 --data-dir "$home/data" \
    --settings "$home/settings.json" --screenshot "$picture" > "$home/run.log" 2>&1 || status=$?
if [[ $status -ne 1 ]] || ! grep -q 'Config/Language' "$home/run.log" || [[ ! -s "$picture" ]]; then
    echo "exit $status, picture $( [[ -s $picture ]] && echo written || echo missing )"
    tail -n 20 "$home/run.log"
    exit 1
fi
echo "the run failed as it should and drew its last frame"
