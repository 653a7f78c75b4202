#!/usr/bin/env bash
# The campaign's difficulty curve held to account: each level FIRST-LAST is played as its
# rating says a person must play it — race 0, played by the computer, makes a move at most
# once every RATING seconds of game time — and race 0 must still win. The ratings are the
# table verda-rate wrote (its rows: | level | rating in seconds | ...).
#   pace.sh VERDA_SIM RATINGS_TABLE FIRST-LAST      (run where assets.zip lies)
set -uo pipefail
sim=$1
table=$2
range=$3
first=${range%-*}
last=${range#*-}

failed=0
for level in $(seq "$first" "$last"); do
  pace=$(awk -F'|' -v level="$level" '$2 + 0 == level && $2 ~ /[0-9]/ { gsub(/ /, "", $3); print $3 }' "$table")
  if ! [[ "$pace" =~ ^[0-9]+(\.[0-9]+)?$ ]]; then
    echo "pace: level $level has no rating in $table (found '${pace}')" >&2
    failed=1
    continue
  fi
  out=$("$sim" "$level" --deterministic --threads 1 --player-pace "$pace")
  status=$?
  printf '%s\n' "$out"
  if [ "$status" -ne 0 ]; then
    echo "pace: verda-sim ended with status $status on level $level" >&2
    failed=1
  elif ! printf '%s\n' "$out" | grep -qE "^level $level  winner 0  won "; then
    echo "pace: race 0 did not win level $level at its rated pace of $pace s" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "pace: race 0 won every level of $range at its rated pace"
exit "$failed"
