#!/usr/bin/env bash
# The campaign's proof for a range of levels: verda-sim plays each level FIRST-LAST of
# assets.zip deterministically, the computer playing race 0 at its usual depth as fast as it
# thinks, and race 0 must win each one within the game-time limit. The levels listed in
# PACED_ONLY (one number a line, # for comments) are left out: the computer wins them at a
# person's pace but not at its own, and margin.sh proves them so. ctest plays the groups side
# by side, which keeps the cores busy, so each search keeps to one thread.
#   proof.sh VERDA_SIM PACED_ONLY FIRST-LAST      (run where assets.zip lies)
set -uo pipefail
sim=$1
paced_only=$2
range=$3

levels=()
for level in $(seq "${range%-*}" "${range#*-}"); do
  grep -qxE "$level[[:space:]]*(#.*)?" "$paced_only" || levels+=("$level")
done
if [ ${#levels[@]} -eq 0 ]; then
  echo "campaign: every level of $range is proven at a person's pace only"
  exit 0
fi
out=$("$sim" "${levels[@]}" --deterministic --threads 1)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 0 ]; then
  echo "campaign: verda-sim ended with status $status" >&2
  exit 1
fi
played=$(printf '%s\n' "$out" | grep -c '^level ')
won=$(printf '%s\n' "$out" | grep -cE '^level [0-9]+  winner 0  won ')
if [ "$played" -ne ${#levels[@]} ] || [ "$won" -ne ${#levels[@]} ]; then
  echo "campaign: race 0 won $won of $played levels played, ${#levels[@]} expected; not won:" >&2
  printf '%s\n' "$out" | grep '^level ' | grep -vE '^level [0-9]+  winner 0  won ' | cut -c1-60 >&2
  exit 1
fi
echo "campaign: race 0 won all ${#levels[@]} levels of $range played unpaced"
