#!/usr/bin/env bash
# scripts/check-includes passes on the tree as it is, and fails, naming the file and the header,
# on a copy of the tree with one forbidden include added in each of a few directions: a model
# record reaching the UI, the UI framework reaching a manager, a screen reaching a screen of
# another folder, the server's utilities reaching its dispatcher, and the server reaching the
# client's rendering. An include listed as an allowed exception passes again.
set -euo pipefail
repo=${1:?usage: check-includes-test.sh REPOSITORY}
fails=0
check() {  # description, command...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fails=$((fails + 1)); fi
}

out=$(/usr/bin/python3 "$repo/scripts/check-includes" --root "$repo") || { echo "$out"; echo "FAILED: the tree itself"; exit 1; }
echo "ok: the tree itself ($(echo "$out" | tail -1))"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$repo/src" "$repo/server" "$work/"
mkdir "$work/scripts"
cp "$repo/scripts/check-includes" "$repo/scripts/include-layers.txt" "$work/scripts/"

# file, include, text the report must hold
cases=(
  "src/model/Rank.h|ui/UIManager.h|src/model/Rank.h: includes \"ui/UIManager.h\""
  "src/ui/UIBase.cpp|account/UserManager.h|src/ui/UIBase.cpp: includes \"account/UserManager.h\""
  "src/net/PacketLog.cpp|game/GameManager.h|src/net/PacketLog.cpp: includes \"game/GameManager.h\""
  "src/protocol/Amount.cpp|net/Server.h|src/protocol/Amount.cpp: includes \"net/Server.h\""
  "src/ui/screens/menu/Panel_MainUI.cpp|ui/screens/lobby/LobbyUI.h|includes \"ui/screens/lobby/LobbyUI.h\""
  "src/engine/scene/GameObject.cpp|core/Action.h|src/engine/scene/GameObject.cpp: includes \"core/Action.h\""
  "server/lobby/Lobby.cpp|engine/ui/UILabel.h|server/lobby/Lobby.cpp: includes \"engine/ui/UILabel.h\""
)
for c in "${cases[@]}"; do
  IFS='|' read -r file header expected <<<"$c"
  cp "$repo/$file" "$work/$file.keep"
  printf '#include "%s"\n' "$header" >>"$work/$file"
  if report=$(/usr/bin/python3 "$work/scripts/check-includes" --root "$work"); then
    check "$file including $header fails" false
  else
    check "$file including $header is reported" grep -qF "$expected" <<<"$report"
    check "only that include is reported" test "$(grep -c 'includes "' <<<"$report")" = 1
  fi
  mv "$work/$file.keep" "$work/$file"
done

# An exception in the layers file lets the one include through, and nothing else.
printf '#include "ui/UIManager.h"\n' >>"$work/src/model/Rank.h"
printf 'allow src/model/Rank.h ui/UIManager.h\n' >>"$work/scripts/include-layers.txt"
check "an allowed exception passes" /usr/bin/python3 "$work/scripts/check-includes" --root "$work"
printf '#include "ui/UIManager.h"\n' >>"$work/src/model/MyInfo.h"
check "the exception covers only its own file" bash -c "! /usr/bin/python3 '$work/scripts/check-includes' --root '$work' >/dev/null"

echo "$fails failed"
[ "$fails" -eq 0 ]
