#!/usr/bin/env bash
# Runs one Windows test program under Wine (scripts/windows/wine.sh) for
# ctest, the Windows build's emulator. The program writes to files of its
# own, not to ctest's pipes: a process Wine starts for it (a console host of
# a child, say) inherits them, and a pipe it kept open would keep ctest
# waiting after the test ended. Once the program has ended, whatever still
# holds those files was started for this test and outlived it: it is named,
# ended, and the test fails.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -t sonvarro-wine-test.XXXXXX)"
err="$(mktemp -t sonvarro-wine-test.XXXXXX)"
trap 'rm -f "$out" "$err"' EXIT

"$here/wine.sh" "$@" >"$out" 2>"$err"
status=$?
cat "$out"
cat "$err" >&2

# Processes other than the Wine server that hold either file open.
holders() {
  local fd target pid
  for fd in /proc/[0-9]*/fd/*; do
    target="$(readlink "$fd" 2>/dev/null)" || continue
    [ "$target" = "$out" ] || [ "$target" = "$err" ] || continue
    pid="${fd#/proc/}"
    pid="${pid%%/*}"
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = wineserver ] && continue
    echo "$pid"
  done | sort -u
}

# A console host ends a moment after its last program.
for _ in $(seq 1 50); do
  left="$(holders)"
  [ -z "$left" ] && exit "$status"
  sleep 0.1
done
names=""
for pid in $left; do
  names+=" $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | sed 's/ *$//')[$pid]"
  kill -KILL "$pid" 2>/dev/null
done
echo "processes left running after the test:$names" >&2
exit 1
