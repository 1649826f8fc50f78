#!/bin/sh
# lauf.sh PROGRAM lauf|nur-saat CORPUS WORK [libFuzzer flags...]
# One run of a fuzz target: FUZZ_SECONDS (default 5) of fuzzing from the
# committed inputs in CORPUS and the seeds the target makes, or only those
# inputs (nur-saat). New inputs go to WORK/korpus and are kept for the next
# run; with FUZZ_BEHALTEN=0 (the short runs of make test, whose time must not
# grow with that corpus) to WORK/korpus-kurz, which each run starts empty. A
# failing input is written to WORK/funde/ and fails the run.
set -eu
prog=$1 modus=$2 korpus=$3 arbeit=$4
shift 4
# The program folder of the run lies in memory where there is some: the
# readers open, write and rename files on every input.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
neu="$arbeit/korpus"
if [ "${FUZZ_BEHALTEN:-1}" = 0 ]; then
  neu="$arbeit/korpus-kurz"
  rm -rf "$neu"
fi
rm -rf "$arbeit/saat"
mkdir -p "$neu" "$arbeit/funde"
[ -d "$korpus" ] || korpus=
"$prog" --saat="$arbeit/saat"
if [ "$modus" = nur-saat ]; then
  exec "$prog" -runs=0 -timeout=20 -artifact_prefix="$arbeit/funde/" "$@" \
    "$arbeit/saat" ${korpus:+"$korpus"}
fi
exec "$prog" -max_total_time="${FUZZ_SECONDS:-5}" -timeout=20 -print_final_stats=1 \
  -artifact_prefix="$arbeit/funde/" "$@" "$neu" "$arbeit/saat" ${korpus:+"$korpus"}
