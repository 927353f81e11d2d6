#!/usr/bin/env bash
# bad_settings.sh GAME HOME: the program started on settings a player may have broken, each case
# on its own copy of one data folder that holds a save. A save key that cannot be used stops the
# start with one message naming the settings file, a non-zero exit and no file changed (checked
# byte for byte, names included); with no save at all a new key is made; a setting of the wrong
# type is refused with a warning naming it, and the game starts on the default. A save that cannot
# be written, a missing translation sheet or a damaged table end a headless run with an error and
# a non-zero exit code. QH_RESOURCES names the shipped resources.
set -euo pipefail
game=$1; home=$2
rm -rf "$home"; mkdir -p "$home"
frames=(--headless --frames 300)

# Two runs make the save and its backup, the settings with its key, and the cloud copy.
for run in 1 2; do
    "$game" "${frames[@]}" --data-dir "$home/base/data" --settings "$home/base/settings.json" \
        > "$home/base.log" 2>&1 || { cat "$home/base.log"; exit 1; }
done
for copy in saveGame.txt saveGame_backup.txt cloud/savegame.data; do
    [[ -f "$home/base/data/$copy" ]] || { echo "the first runs left no $copy"; exit 1; }
done

# edit FILE KEY JSON: sets KEY to the JSON value (or removes it when JSON is "-").
edit() {
    python3 - "$@" <<'EOF'
import json, sys
path, key, value = sys.argv[1:4]
settings = json.load(open(path))
if value == "-":
    settings.pop(key, None)
else:
    settings[key] = json.loads(value)
json.dump(settings, open(path, "w"), indent=2)
EOF
}

snapshot() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum; ls -la . data); }

failures=0
# setting | value | expected message (regex)
while IFS='|' read -r key value message; do
    [[ -n "$key" ]] || continue
    case_dir="$home/case-$key-$(printf '%s' "$value" | tr -c 'a-zA-Z0-9' '_')"
    cp -a "$home/base" "$case_dir"
    edit "$case_dir/settings.json" "$key" "$value"
    before=$(snapshot "$case_dir")
    status=0
    out=$("$game" "${frames[@]}" --data-dir "$case_dir/data" --settings "$case_dir/settings.json" \
        2>&1) || status=$?
    after=$(snapshot "$case_dir")
    verdict=ok
    if [[ $status -eq 0 ]]; then verdict="exit code 0"; fi
    if ! printf '%s\n' "$out" | grep -Eq -- "$message"; then verdict="no message /$message/"; fi
    if [[ "$before" != "$after" ]]; then verdict="files changed"; fi
    echo "$key=$value: exit $status, $verdict"
    if [[ $verdict != ok ]]; then
        printf '%s\n' "$out" | tail -n 20
        diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") || true
        failures=$((failures + 1))
    fi
done <<'CASES'
savePassword|-|the setting "savePassword" is missing in .*/settings\.json
savePassword|5|the setting "savePassword" is not a text in .*/settings\.json
savePassword|""|the setting "savePassword" is not a text in .*/settings\.json
savePassword|{}|the setting "savePassword" in .*/settings\.json must be a text
saveSalt|-|the setting "saveSalt" is missing in .*/settings\.json
saveSalt|"0123"|the setting "saveSalt" is not 16 hex digits in .*/settings\.json
saveSalt|"0123456789abcdeg"|the setting "saveSalt" is not 16 hex digits in .*/settings\.json
saveSalt|true|the setting "saveSalt" is not a text in .*/settings\.json
CASES

# Only the backup or only the cloud copy left: still a save, still no new key.
for only in data/saveGame_backup.txt data/cloud/savegame.data; do
    case_dir="$home/only-$(basename "$only")"
    cp -a "$home/base" "$case_dir"
    (cd "$case_dir/data" && find . -type f ! -path "./${only#data/}" -delete)
    edit "$case_dir/settings.json" savePassword -
    before=$(snapshot "$case_dir")
    status=0
    "$game" "${frames[@]}" --data-dir "$case_dir/data" --settings "$case_dir/settings.json" \
        > "$case_dir.log" 2>&1 || status=$?
    after=$(snapshot "$case_dir")
    echo "only $only, no password: exit $status"
    if [[ $status -eq 0 || "$before" != "$after" ]]; then
        cat "$case_dir.log"; failures=$((failures + 1))
    fi
done

# No save at all: a bad key gives way to a new one and the game starts.
mkdir -p "$home/fresh"
printf '{"savePassword": 5, "saveSalt": "0123"}\n' > "$home/fresh/settings.json"
status=0
"$game" "${frames[@]}" --data-dir "$home/fresh/data" --settings "$home/fresh/settings.json" \
    > "$home/fresh.log" 2>&1 || status=$?
key_made=$(python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); print(isinstance(s["savePassword"], str) and len(s["saveSalt"]) == 16)' "$home/fresh/settings.json")
echo "no save, bad key: exit $status, new key $key_made"
if [[ $status -ne 0 || $key_made != True ]] || ! grep -q 'a new save key is made' "$home/fresh.log"; then
    cat "$home/fresh.log"; failures=$((failures + 1))
fi

# A setting of the wrong type: one warning naming it and its type; the default holds.
cp -a "$home/base" "$home/typed"
edit "$home/typed/settings.json" networkReachable '"false"'
status=0
"$game" "${frames[@]}" --data-dir "$home/typed/data" --settings "$home/typed/settings.json" \
    > "$home/typed.log" 2>&1 || status=$?
warnings=$(grep -c 'The setting "networkReachable" in .*settings.json must be true or false' \
    "$home/typed.log" || true)
echo "networkReachable=\"false\": exit $status, $warnings warning(s)"
if [[ $status -ne 0 || $warnings -ne 1 ]] || ! grep -q '\[GameController: Running\]' "$home/typed.log"; then
    cat "$home/typed.log"; failures=$((failures + 1))
fi

# A save that cannot be written (its name taken by a folder): an error each time, and the
# headless run of a set number of frames ends with a non-zero exit code.
cp -a "$home/base" "$home/unwritable"
rm -f "$home/unwritable/data/saveGame.txt"; mkdir "$home/unwritable/data/saveGame.txt"
status=0
"$game" "${frames[@]}" --data-dir "$home/unwritable/data" --settings "$home/unwritable/settings.json" \
    > "$home/unwritable.log" 2>&1 || status=$?
echo "save not writable: exit $status"
if [[ $status -eq 0 ]] || ! grep -q '^\[Error\] The game could not be saved.*cannot replace .*saveGame.txt' "$home/unwritable.log" ||
    ! grep -q 'quelo-hospital: the run logged [1-9][0-9]* error(s)' "$home/unwritable.log"; then
    tail -n 20 "$home/unwritable.log"; failures=$((failures + 1))
fi

# Resources the game cannot start without: a missing translation sheet, a damaged table. The
# headless run says so in an error and ends with a non-zero exit code.
resources=${QH_RESOURCES:?QH_RESOURCES names the shipped resources}
while IFS='|' read -r what file change message; do
    [[ -n "$what" ]] || continue
    copy="$home/resources-$what"
    cp -a "$resources" "$copy"
    if [[ $change == remove ]]; then rm "$copy/$file"; else printf '{broken' > "$copy/$file"; fi
    status=0
    QH_RESOURCES=$copy "$game" "${frames[@]}" --data-dir "$home/$what/data" \
        --settings "$home/$what/settings.json" > "$home/$what.log" 2>&1 || status=$?
    echo "$what: exit $status"
    if [[ $status -eq 0 ]] || ! grep -Eq -- "$message" "$home/$what.log"; then
        tail -n 20 "$home/$what.log"; failures=$((failures + 1))
    fi
done <<'CASES'
no-translations|Config/Language.txt|remove|^\[Error\] .*Config/Language
damaged-table|Config/Assets/Constants.json|damage|^\[Exception\] .*Unable to read table Constants
CASES

echo "$failures case(s) failed"
[[ $failures -eq 0 ]]
