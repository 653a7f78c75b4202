#!/usr/bin/env bash
# The campaign's proof for a range of levels: verda-sim plays each level FIRST-LAST of
# assets.zip deterministically, the computer playing race 0 at its usual depth, and race 0
# must win each one within the game-time limit. ctest plays the groups side by side, which
# keeps the cores busy, so each search keeps to one thread.
#   proof.sh VERDA_SIM FIRST-LAST      (run where assets.zip lies)
set -uo pipefail
sim=$1
range=$2
levels=$(( ${range#*-} - ${range%-*} + 1 ))
out=$("$sim" "$range" --deterministic --threads 1)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 0 ]; then
  echo "campaign: verda-sim ended with status $status" >&2
  exit 1
fi
played=$(printf '%s\n' "$out" | grep -c '^level ')
won=$(printf '%s\n' "$out" | grep -cE '^level [0-9]+  winner 0  won ')
if [ "$played" -ne "$levels" ] || [ "$won" -ne "$levels" ]; then
  echo "campaign: race 0 won $won of $played levels played, $levels expected; not won:" >&2
  printf '%s\n' "$out" | grep '^level ' | grep -vE '^level [0-9]+  winner 0  won ' | cut -c1-60 >&2
  exit 1
fi
echo "campaign: race 0 won all $levels levels of $range"
