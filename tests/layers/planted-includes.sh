#!/usr/bin/env bash
# The layer check on small trees: each planted wrong include is named and
# fails the check; the same tree without them passes.
set -uo pipefail
check=${1:?usage: planted-includes.sh CHECK-LAYERS-SCRIPT}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

plant() { mkdir -p "$tree/$(dirname "$1")"; printf '#include "%s"\n' "$2" >>"$tree/$1"; }

# What may stand.
plant core/TaxDoc.cpp platform/base/CString.h
plant forms/Override.cpp kit/FieldEditServices.h
plant app/TaxApp.cpp forms/Override.h
plant platform/framework/FrameWnd.cpp platform/controls/Menu.h
plant platform/qt/Host.cpp platform/window/CWnd.h
plant outside/federal/Logic.cpp core/module/FormManager.h
if ! out=$("$check" "$tree"); then
  echo "a sound tree was refused:"; echo "$out"; exit 1
fi

wrong=(
  "core/DataFile.cpp app/TaxApp.h"
  "kit/FormFieldEdit.h forms/Override.h"
  "platform/controls/ToolTip.cpp platform/dialogs/ResourceScript.h"
  "platform/window/CWnd.cpp platform/qt/Host.h"
  "outside/federal/Logic.cpp core/DataFile.h"
  "forms/Override.cpp outside/formkit/Engine.h"
  "core/TaxDoc.cpp tests/core/Fixture.h"
)
for pair in "${wrong[@]}"; do
  read -r file inc <<<"$pair"
  plant "$file" "$inc"
done
out=$("$check" "$tree")
status=$?
[ $status -eq 1 ] || { echo "the check answered $status with wrong includes planted:"; echo "$out"; exit 1; }
for pair in "${wrong[@]}"; do
  read -r file inc <<<"$pair"
  grep -q "^$file:[0-9]*: includes \"$inc\"" <<<"$out" || { echo "not named: $file -> $inc"; echo "$out"; exit 1; }
done
[ "$(grep -c 'includes "' <<<"$out")" -eq ${#wrong[@]} ] || { echo "more was named than was planted:"; echo "$out"; exit 1; }
echo "every planted include was named"
