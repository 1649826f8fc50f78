#!/bin/sh
# lauf.sh PROGRAM lauf|nur-saat CORPUS WORK [libFuzzer flags...]
# One run of a fuzz target: FUZZ_SECONDS (default 5) of fuzzing from the
# committed inputs in CORPUS and the seeds the target makes, or only those
# inputs (nur-saat). New inputs go to WORK/korpus and are kept for the next
# run; a failing input is written to WORK/funde/ and fails the run.
set -eu
prog=$1 modus=$2 korpus=$3 arbeit=$4
shift 4
# The program folder of the run lies in memory where there is some: the
# readers open, write and rename files on every input.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
rm -rf "$arbeit/saat"
mkdir -p "$arbeit/korpus" "$arbeit/funde"
[ -d "$korpus" ] || korpus=
"$prog" --saat="$arbeit/saat"
if [ "$modus" = nur-saat ]; then
  exec "$prog" -runs=0 -timeout=20 -artifact_prefix="$arbeit/funde/" "$@" \
    "$arbeit/saat" ${korpus:+"$korpus"}
fi
exec "$prog" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=20 -print_final_stats=1 \
  -artifact_prefix="$arbeit/funde/" "$@" "$arbeit/korpus" "$arbeit/saat" ${korpus:+"$korpus"}
