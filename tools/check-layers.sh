#!/usr/bin/env bash
# Fails on an include that runs up a layer or sideways where it must not.
# Layers, lowest first: platform < core < kit < html < forms < output <
# interview < app; within platform: base < gdi < window < controls <
# dialogs < framework, with qt/ the backend that only platform/qt itself
# includes. outside/ sees only core/module/ of the program, and the program
# never includes outside/ or tests/. Usage:
#   check-layers.sh [ROOT]     (default: the folder above this script)
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

dirs=()
for d in platform core kit html forms output interview app outside; do
  [ -d "$d" ] && dirs+=("$d")
done
[ ${#dirs[@]} -gt 0 ] || { echo "no program folders under $root"; exit 2; }

grep -rnE --include='*.h' --include='*.cpp' --include='*.cc' \
     '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' "${dirs[@]}" |
awk '
BEGIN {
  n = split("platform core kit html forms output interview app", L, " ")
  for (i = 1; i <= n; i++) rank[L[i]] = i
  n = split("base gdi window controls dialogs framework", P, " ")
  for (i = 1; i <= n; i++) prank[P[i]] = i
  faults = 0
}
function fault(why) { printf "%s:%s: includes \"%s\": %s\n", file, line, inc, why; faults++ }
{
  split($0, part, ":"); file = part[1]; line = part[2]
  if (!match($0, /"[^"]+"/)) next
  inc = substr($0, RSTART + 1, RLENGTH - 2)
  split(file, f, "/"); split(inc, t, "/")
  from = f[1]; to = t[1]
  if (from == "outside") {
    if (to != "outside" && inc !~ /^core\/module\//) fault("outside/ sees only core/module/")
    next
  }
  if (to == "outside") { fault("the program reaches the modules only through core/module/"); next }
  if (to == "tests") { fault("the program never includes tests/"); next }
  if (!(to in rank)) next
  if (rank[to] > rank[from]) { fault(to "/ is above " from "/"); next }
  if (from == "platform" && to == "platform") {
    sf = f[2]; st = t[2]
    if (sf == "qt") next
    if (st == "qt") { fault("only the backend itself includes platform/qt/"); next }
    if ((sf in prank) && (st in prank) && prank[st] > prank[sf])
      fault("platform/" st "/ is above platform/" sf "/")
  }
}
END {
  if (faults > 0) { printf "%d include(s) break the layers\n", faults; exit 1 }
  print "layers hold"
}'
