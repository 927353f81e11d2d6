#!/usr/bin/env bash
# expect_output.sh REGEX COMMAND...: runs the command; passes when it exits 0 and its output
# (stdout and stderr) has a line matching REGEX.
set -uo pipefail
regex=$1; shift
out=$("$@" 2>&1); status=$?
printf '%s\n' "$out" | tail -n 40
if [[ $status -ne 0 ]]; then echo "exit code $status"; exit 1; fi
if ! printf '%s\n' "$out" | grep -Eq -- "$regex"; then echo "no line matches: $regex"; exit 1; fi
