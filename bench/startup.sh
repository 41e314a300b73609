#!/usr/bin/env bash
# Start-up benchmark (not a test): time from process start to the main
# window's first paint, and peak memory up to then, of waldci against a bare
# Qt window with one label and one button. Both run on one Xvfb server with no
# window manager, in pairs with alternating order, each run timed twice: by
# hyperfine (process start to the watcher's exit), and by the watcher itself
# (process start to the first XDamage of a window of the program).
# Usage: bench/startup.sh [ROUNDS]   (default 30)
# WALDCI_PROGRAM=PATH times another build of waldci (an earlier version, say)
# against the same bare window.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release

# First the script builds, then starts itself again on a display of its own.
if [ "${1:-}" != --on-display ]; then
  scripts/install-deps bench
  cmake --preset release >/dev/null
  cmake --build --preset release --target waldci bare_window first_paint -j "$(nproc)" >/dev/null
  exec /usr/bin/python3 scripts/lib/xsession.py run -- bench/startup.sh --on-display "${1:-30}"
fi
rounds=$2

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

first_paint=$build/bench/first_paint
bare="$first_paint --rss $workdir/bare.rss --time $workdir/bare.time -- $build/bench/bare_window"
waldci="$first_paint --rss $workdir/waldci.rss --time $workdir/waldci.time -- ${WALDCI_PROGRAM:-$build/waldci}"

# Warm the file cache and the font cache, then forget the memory of the warm-up.
for _ in 1 2 3; do $bare >/dev/null 2>&1; $waldci >/dev/null 2>&1; done
rm -f "$workdir"/*.rss "$workdir"/*.time

# Each round runs both once; the order swaps every round, so that neither
# always runs right after the other's X clients went away.
for round in $(seq "$rounds"); do
  if ((round % 2)); then pair=(-n bare "$bare" -n waldci "$waldci"); else pair=(-n waldci "$waldci" -n bare "$bare"); fi
  hyperfine -N --runs 1 --style none --export-json "$workdir/round$round.json" "${pair[@]}" \
    >/dev/null 2>&1
done

python3 - "$workdir" "$rounds" <<'PY'
import json, statistics, sys
workdir, rounds = sys.argv[1], int(sys.argv[2])
times = {"bare": [], "waldci": []}
for r in range(1, rounds + 1):
    for result in json.load(open(f"{workdir}/round{r}.json"))["results"]:
        times[result["command"]].append(result["times"][0] * 1000)
rss = {name: [int(line) / 1024 for line in open(f"{workdir}/{name}.rss")] for name in times}
damage = {name: [float(line) for line in open(f"{workdir}/{name}.time")] for name in times}
def line(name, values, unit):
    return (f"{name:7} mean {statistics.mean(values):7.1f} {unit}  median {statistics.median(values):7.1f}"
            f"  sd {statistics.stdev(values):5.1f}")
print(f"Time to first paint, {rounds} alternating rounds (ms):")
for name in times: print("  " + line(name, times[name], "ms"))
ratios = [w / b for w, b in zip(times["waldci"], times["bare"])]
print(f"  waldci / bare: ratio of means {statistics.mean(times['waldci']) / statistics.mean(times['bare']):.3f},"
      f" median of pairwise ratios {statistics.median(ratios):.3f}")
print(f"Time to the first XDamage, as the watcher sees it, the same runs (ms):")
for name in damage: print("  " + line(name, damage[name], "ms"))
ratios = [w / b for w, b in zip(damage["waldci"], damage["bare"])]
print(f"  waldci / bare: ratio of means {statistics.mean(damage['waldci']) / statistics.mean(damage['bare']):.3f},"
      f" median of pairwise ratios {statistics.median(ratios):.3f}")
print("Peak resident memory up to first paint (MB):")
for name in rss: print("  " + line(name, rss[name], "MB"))
print(f"  waldci / bare: {statistics.mean(rss['waldci']) / statistics.mean(rss['bare']):.3f}")
PY
