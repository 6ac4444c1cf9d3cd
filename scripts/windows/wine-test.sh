#!/usr/bin/env bash
# Runs one Windows test program under Wine (scripts/windows/wine.sh) for
# ctest, the Windows build's emulator. The program writes to files of its
# own, not to ctest's pipes: a process Wine starts for it (a console host of
# a child, say) inherits them, and a pipe it kept open would keep ctest
# waiting after the test had ended. What the program wrote is passed on once
# it has ended, with its exit status.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -t sonvarro-wine-test.XXXXXX)"
err="$(mktemp -t sonvarro-wine-test.XXXXXX)"
trap 'rm -f "$out" "$err"' EXIT

"$here/wine.sh" "$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2
exit "$status"
