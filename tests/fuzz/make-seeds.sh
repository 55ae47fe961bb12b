#!/usr/bin/env bash
# Makes the seed corpus of the fuzz harnesses anew with the program's own
# tools: fuzz_seeds (the return, history, bitmap and settings writers), the
# containers mkdat built, the artwork bmpgen drew and the resource scripts.
#   tests/fuzz/make-seeds.sh [BUILD]     (default build/dev, already built)
# Only seed-* files are replaced; the reproducers of findings stay.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/dev}
corpus=tests/fuzz/corpus
cmake --build "$build" --target fuzz_seeds layoutc
QT_QPA_PLATFORM=offscreen "$build/bin/fuzz_seeds" "$corpus"
cp "$build/tests/SAMPLE.DAT" "$corpus/DataFile/seed-mkdat-sample"
cp "$build/bin/FEDERAL.DAT" "$corpus/DataFile/seed-mkdat-federal"
for art in dkgreen2 tax-radio tax-checkbox gtile3; do
  cp "$build/res/art/$art.bmp" "$corpus/BmpDecode/seed-art-$art"
  # Where the picture goes, then the file (as DIBitmapFuzz.cpp takes it apart).
  { head -c 28 "$corpus/DIBitmap/seed-24bit"; cat "$build/res/art/$art.bmp"; } > "$corpus/DIBitmap/seed-art-$art"
done
cp res/Veltra.rc "$corpus/ResourceScript/seed-veltra"
cp res/Platform.rc "$corpus/ResourceScript/seed-platform"
cp tests/platform/dialogs/TestDialogs.rc "$corpus/ResourceScript/seed-test-dialogs"
# The advisor walk over the review script the program writes (the file its
# test compares the writer's output with): the flags, the start page, the script.
review=tests/interview/golden/ThreePages.ivs
u16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8)))"; }
{ printf '\x01'; u16 9; printf 'Override0'; u16 "$(stat -c %s "$review")"; cat "$review"; u16 0; } \
  > "$corpus/AdvisorWalk/seed-review"
# The script reader over the same review script, looking for its second page.
{ echo Override1; cat "$review"; } > "$corpus/ScriptFile/seed-review"
# Layout streams as the compiler writes them: the tests' form of every kind
# and the module forms' own layouts.
mkdir -p "$corpus/LayoutStream"
"$build/bin/layoutc" tests/forms/layouts/TESTFORM.lay "$corpus/LayoutStream/seed-testform"
for lay in data/layouts/*/*.lay; do
  [ -e "$lay" ] || continue
  "$build/bin/layoutc" "$lay" "$corpus/LayoutStream/seed-$(basename "$lay" .lay)"
done
