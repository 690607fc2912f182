#!/usr/bin/env bash
# Penmere against Geany, each a whole program on a private desktop (Xvfb and openbox): started empty,
# and started with a generated 9.1 MB JavaScript library. For each: wall time from the start to a
# shown window whose title names what was asked, CPU time until the program is idle (no CPU used
# for half a second), and peak resident memory. Five runs each, in turn; the medians are set against
# Geany's as rows of the benchmark report.
#   bench_geany.sh PENMERE_EXECUTABLE
set -u
penmere=${1:?usage: bench_geany.sh PENMERE_EXECUTABLE}
root=$(cd "$(dirname "$0")/.." && pwd)
command -v geany >/dev/null || { echo "geany is not installed: no figures"; exit 0; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-geany.XXXXXX")
state=$work/desktop.state
cleanup() {
    "$root/platform/win/desktop_tests/stop_desktop.sh" "$state"
    rm -rf "$work"
}
trap cleanup EXIT
"$root/platform/win/desktop_tests/start_desktop.sh" "$state" || exit 1
export DISPLAY=$(sed -n 's/^DISPLAY=//p' "$state")
export XDG_RUNTIME_DIR=$work/runtime PM_CONFIG_HOME=$work/penmere-config
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

python3 - "$work/library.js" <<'EOF'
import sys
lines = ["function update(item, index) {\n", "    var total = item.price * 3 + index; // running sum\n",
         "    if (total > 100) { return \"large\"; }\n", "    /* keep the old value */ items[index] = total;\n",
         "}\n"]
size, out, i = int(9.1 * (1 << 20)), [], 0
while size > 0:
    out.append(lines[i % 5]); size -= len(lines[i % 5]); i += 1
open(sys.argv[1], "w").write("".join(out))
EOF

# The editor runs over a copy of its program folder, past its first run.
cp -r "$(dirname "$penmere")" "$work/penmere"
sed -i '/^FirstTime=/d; s/^\[General\]\r$/[General]\r\nFirstTime=1\r/' "$work/penmere/Settings.ini"

# measure NAME TITLE_PATTERN COMMAND...: prints "wall_ms cpu_ms peak_kb" of one run.
measure() {
    local pattern=$1 start window cpu last=-1 same=0 ticks
    shift
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    local pid=$!
    while :; do
        window=$(xdotool search --onlyvisible --pid "$pid" --name "$pattern" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        if [ $((($(date +%s%N) - start) / 1000000)) -gt 60000 ]; then
            kill "$pid"
            echo "0 0 0"
            return
        fi
        sleep 0.01
    done
    local shown=$(($(date +%s%N) - start))
    ticks=$(getconf CLK_TCK)
    while :; do
        cpu=$(awk '{print $14 + $15}' "/proc/$pid/stat")
        if [ "$cpu" = "$last" ]; then same=$((same + 1)); else same=0 last=$cpu; fi
        [ $same -ge 5 ] && break
        sleep 0.1
    done
    local peak
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null
    echo "$((shown / 1000000)) $((cpu * 1000 / ticks)) $peak"
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

declare -A figures
for run in 1 2 3 4 5; do
    for side in geany penmere; do
        for load in empty file; do
            args=()
            [ "$load" = file ] && args=("$work/library.js")
            if [ "$side" = geany ]; then
                # A configuration folder of its own, made in a first start before the runs count.
                [ -d "$work/geany-config" ] || measure Geany geany -i -c "$work/geany-config" >/dev/null
                pattern=Geany
                [ "$load" = file ] && pattern=library
                line=$(measure "$pattern" geany -i -c "$work/geany-config" "${args[@]}")
            else
                pattern=Corvane
                [ "$load" = file ] && pattern=library
                line=$(measure "$pattern" "$work/penmere/$(basename "$penmere")" "${args[@]}")
            fi
            figures[$side.$load]+="$line"$'\n'
        done
    done
done

# row LABEL OURS THEIRS AIM DETAIL_UNIT: one report row, as the C++ benchmarks print them.
row() {
    local label=$1 ours=$2 theirs=$3 aim=$4 unit=$5
    awk -v l="$label" -v o="$ours" -v t="$theirs" -v a="$aim" -v u="$unit" -v misses="${PM_BENCH_MISSES:-}" '
        BEGIN {
            r = t > 0 ? o / t : 0
            met = r <= a
            printf "  %-46s x%-8.3f aim <= %-6g %s  %s %s against Geany'"'"'s %s %s\n", l, r, a, met ? "" : "MISSED  ", o, u, t, u
            if (!met && misses != "") printf "%-46s x%-8.3f aim <= %g\n", l, r, a >> misses
        }'
}

for load in empty file; do
    what="started empty"
    [ "$load" = file ] && what="with a 9.1 MB library"
    for column in 1 2 3; do
        ours=$(printf '%s' "${figures[penmere.$load]}" | awk -v c=$column '{print $c}' | median)
        theirs=$(printf '%s' "${figures[geany.$load]}" | awk -v c=$column '{print $c}' | median)
        case $column in
        1) row "$what: time to the titled window" "$ours" "$theirs" 1 ms ;;
        2) row "$what: CPU time to idle" "$ours" "$theirs" 1 ms ;;
        3) row "$what: peak memory" "$((ours / 1024))" "$((theirs / 1024))" 1 MB ;;
        esac
    done
done
