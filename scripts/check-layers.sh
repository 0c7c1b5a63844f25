#!/usr/bin/env bash
# Fails when a file of app/ reaches the wrong way across its rooms:
#   core/              uses core/ alone
#   shared/            uses core/ and shared/
#   features/<name>/   uses core/, shared/, its own folder, and of another feature only what that
#                      feature offers the others: its data/ and cardlist/ sides (C++), or a QML
#                      module named in the list below
#   app/ itself        (the entry, the route table, the root item) uses anything
# It reads `#include "…"` lines of C++ files and `import Lumora.…` lines of QML files.
#
#   scripts/check-layers.sh [APP_DIR]
set -euo pipefail
app=${1:-"$(cd "$(dirname "$0")/.." && pwd)/app"}
cd "$app"

# QML modules a feature offers to the others, with why.
#   Lumora.CardList: the card-list view-model that every page listing cards is made on, the
#   card views (grid, list, tile, menu), the filter sheet and each card's live state (owned,
#   wished).
offered_qml="Lumora.CardList"

# The room of a QML module's URI.
module_room() {
  case $1 in
    Lumora.Core) echo core ;;
    Lumora.CardList) echo features/collection ;;
    Lumora.Kit | Lumora.Models | Lumora.Navigation) echo shared ;;
    Lumora) echo app ;;
    Lumora.*) local name=${1#Lumora.}; echo "features/${name,,}" ;;
    *) echo outside ;;
  esac
}

# The room of a file or an include path: core, shared, features/<name>, or app.
room_of() {
  case $1 in
    core/*) echo core ;;
    shared/*) echo shared ;;
    features/*) local rest=${1#features/}; echo "features/${rest%%/*}" ;;
    *) echo app ;;
  esac
}

# Whether `from` may use `to` (both rooms); `detail` is the include path or the module.
allowed() {
  local from=$1 to=$2 kind=$3 detail=$4
  [ "$to" = outside ] && return 0
  case $from in
    app) return 0 ;;
    core) [ "$to" = core ] ;;
    shared) [ "$to" = core ] || [ "$to" = shared ] ;;
    features/*)
      case $to in
        core | shared | "$from") return 0 ;;
        features/*)
          if [ "$kind" = include ]; then
            [[ $detail == "$to"/data/* || $detail == "$to"/cardlist/* ]]
          else
            [[ " $offered_qml " == *" $detail "* ]]
          fi
          ;;
        *) return 1 ;;
      esac
      ;;
  esac
}

wrong=0
while IFS= read -r -d '' file; do
  from=$(room_of "$file")
  while IFS= read -r path; do
    to=$(room_of "$path")
    case $path in core/* | shared/* | features/*) ;; *) continue ;; esac
    if ! allowed "$from" "$to" include "$path"; then
      echo "$file includes $path: $from may not use $to"
      wrong=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find core shared features -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

while IFS= read -r -d '' file; do
  from=$(room_of "$file")
  while IFS= read -r module; do
    to=$(module_room "$module")
    if ! allowed "$from" "$to" import "$module"; then
      echo "$file imports $module: $from may not use $to"
      wrong=1
    fi
  done < <(sed -n 's/^[[:space:]]*import[[:space:]]\{1,\}\(Lumora[A-Za-z.]*\).*/\1/p' "$file")
done < <(find core shared features -type f -name '*.qml' -print0)

if [ "$wrong" -ne 0 ]; then
  echo "the rooms of app/ are crossed the wrong way (see scripts/check-layers.sh)"
  exit 1
fi
echo "every include and import of app/ runs the right way"
