#!/usr/bin/env bash
# The campaign's difficulty curve held to account: race 0, played by the computer at a
# person's pace of a move every 3 s of game time, must win each level FIRST-LAST twice: with
# its production cut by the level's margin, from the seed that won there (both from the table
# verda-rate wrote, whose rows read | level | relaxed | normal | hard | seed | ...), and as the
# level is written, from the game's own seed (the proof that a person can win it).
#   margin.sh VERDA_SIM RATINGS_TABLE FIRST-LAST      (run where assets.zip lies)
set -uo pipefail
sim=$1
table=$2
range=$3
first=${range%-*}
last=${range#*-}

# Plays a level and fails unless race 0 wins it: play LEVEL WHAT [verda-sim options...]
failed=0
play() {
  local level=$1 what=$2
  shift 2
  local out status
  out=$("$sim" "$level" --deterministic --threads 1 --player-pace 3 "$@")
  status=$?
  printf '%s\n' "$out"
  if [ "$status" -ne 0 ]; then
    echo "margin: verda-sim ended with status $status on level $level" >&2
    failed=1
  elif ! printf '%s\n' "$out" | grep -qE "^level $level  winner 0  won "; then
    echo "margin: race 0 did not win level $level $what" >&2
    failed=1
  fi
}

for level in $(seq "$first" "$last"); do
  row=$(awk -F'|' -v level="$level" '$2 ~ /[0-9]/ && $2 + 0 == level { gsub(/ /, ""); print $4 " " $6 }' "$table")
  read -r margin seed <<< "$row"
  if ! [[ "${margin:-}" =~ ^[0-9]+(\.[0-9]+)?$ && "${seed:-}" =~ ^[0-9]+$ ]]; then
    echo "margin: level $level has no margin and seed in $table (found '${row}')" >&2
    failed=1
    continue
  fi
  play "$level" "at its margin of $margin with seed $seed" --player-handicap "$margin" --seed "$seed"
  if [ "$margin" != 0 ] || [ "$seed" != 1 ]; then
    play "$level" "as written"
  fi
done
[ "$failed" -eq 0 ] && echo "margin: race 0 won every level of $range at its margin and as written"
exit "$failed"
