#!/usr/bin/env bash
# Every program's command line as a user gives it: --help lists the options and exits 0; an
# unknown option, a stray word and a bad value are refused with exit code 2 and a message that
# names them. Arguments: NAME=PATH for each program built (velmor, server, sim, bundle, load).
set -uo pipefail
declare -A program
for a in "$@"; do program[${a%%=*}]=${a#*=}; done
fails=0

# program|arguments|exit code|text the output must hold
cases=(
  "velmor|--help|0|--autoplay-room N"
  "velmor|--bogus|2|unknown option '--bogus'"
  "velmor|--size 10x10|2|--size '10x10': each side"
  "velmor|--time-scale|2|--time-scale needs a value"
  "server|--help|0|--connections-per-address N"
  "server|--frobnicate 1|2|unknown option '--frobnicate'"
  "server|--port 70000|2|--port '70000'"
  "server|--free-gems yes|2|--free-gems 'yes': takes on or off"
  "server|stray|2|unknown argument 'stray'"
  "sim|--help|0|--players N"
  "sim|--bogus|2|unknown option '--bogus'"
  "sim|--players 5|2|--players '5'"
  "sim|--games 0|2|--games '0'"
  "sim|--games 2 --quiet|0|games: 2, ended: 2"
  "bundle|--help|0|--stamp FILE"
  "bundle|--bogus|2|'--bogus'"
  "bundle|--out|2|'--out'"
  "bundle|--quiet extra|2|unknown argument 'extra'"
  "load|--help|0|--server-binary FILE"
  "load|--bogus|2|'--bogus'"
  "load|--accounts -5|2|--accounts '-5'"
  "load|--accounts x|2|'--accounts'"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name args code expected <<<"$c"
  if [ -z "${program[$name]:-}" ]; then echo "skipped: $name $args (not in this build)"; continue; fi
  read -ra words <<<"$args"
  output=$("${program[$name]}" "${words[@]}" 2>&1)
  got=$?
  if [ "$got" -eq "$code" ] && grep -qF -- "$expected" <<<"$output"; then
    echo "ok: $name $args"
  else
    echo "FAILED: $name $args: exit code $got (wanted $code), output:"
    echo "$output" | head -5
    fails=$((fails + 1))
  fi
done

echo "$fails failed"
[ "$fails" -eq 0 ]
