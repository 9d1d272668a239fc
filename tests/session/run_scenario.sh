#!/bin/sh
# run_scenario.sh TOOL SCRIPT EXPECTED [PYTHON READ_BACK]
# Runs one scripted session and compares its dumps with the expected ones, line by line.
# On a difference each dump is split at its commas, so the diff names the values. With a
# reader (tests/support/read_back.py), the projects the session saved are read back by it.
tool=$1
script=$2
expected=$3
out=$(mktemp)
trap 'rm -f "$out" "$out.expected" "$out.actual"' EXIT

"$tool" "$script" >"$out"
status=$?
if [ "$status" -ne 0 ]; then
    echo "torvanel-session $script: exit status $status" >&2
    exit 1
fi
if ! cmp -s "$expected" "$out"; then
    tr ',' '\n' <"$expected" >"$out.expected"
    tr ',' '\n' <"$out" >"$out.actual"
    echo "$script: the dumps differ from $expected" >&2
    diff -u "$out.expected" "$out.actual" >&2
    exit 1
fi
if [ $# -ge 5 ]; then
    projects=$(sed -n 's/^save-project //p' "$script")
    # One project a line, names without blanks.
    # shellcheck disable=SC2086
    if [ -n "$projects" ] && ! "$4" "$5" $projects; then
        echo "$script: a saved project does not read back" >&2
        exit 1
    fi
fi
