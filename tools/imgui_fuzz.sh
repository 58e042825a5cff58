#!/usr/bin/env bash
# Fuzzes the global `imgui` in the stand-in host: each seed flies skyvard with one module that
# runs tests/fuzz/imgui_fuzz.lua, while a scenario made from the same seed moves the mouse,
# presses, drags, turns the wheel and types over the windows. A seed fails on a sanitizer
# report, an abort or any other bad exit, or a hang (no end within the timeout); each failure
# is reported with the command that replays it, and its files are kept.
#
#   tools/imgui_fuzz.sh [--build DIR] [--seeds 1-500|3,9,12] [--frames 150] [--mode wild|typed|both]
#                       [--jobs N] [--timeout SECONDS] [--keep DIR] [--keep-all]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build-test
seeds=1-20
frames=150
mode=both
jobs=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
timeout=
keep=
keep_all=0
screen_w=640
screen_h=480

usage() { sed -n '8,9p' "$0" | sed 's/^# *//' >&2; exit 2; }

# The input of one run, from its seed: left-button presses held over several frames and
# dragged about (now and then far to the right), moves, right clicks, wheel steps and keys.
make_scenario() {  # seed frames
    awk -v seed="$1" -v frames="$2" -v W="$screen_w" -v H="$screen_h" '
    function px() { return int(rand() * W) }
    function py() { return int(rand() * H) }
    function clamp(v, hi) { return v < 0 ? 0 : (v >= hi ? hi - 1 : v) }
    function key(n, vk, flags) {
        n = split("8 9 13 27 32 33 34 35 36 37 38 39 40 46 48 49 53 57 65 67 86 88 90", vk, " ")
        flags = (rand() < 0.7 ? 8 : 16) + (rand() < 0.2 ? 1 : 0) + (rand() < 0.1 ? 2 : 0) + (rand() < 0.2 ? 4 : 0)
        print "key " int(rand() * 256) " " flags " " vk[1 + int(rand() * n)]
    }
    function event(r, dx) {
        r = rand()
        if (held) {
            if (r < 0.7) {
                dx = rand() < 0.2 ? int(rand() * 300) : int(rand() * 41) - 20
                x = clamp(x + dx, W); y = clamp(y + int(rand() * 41) - 20, H)
                print "mouse drag " x " " y
            } else if (r < 0.85) { print "mouse release " x " " y; held = 0 }
            else if (r < 0.93) print "wheel " x " " y " " int(rand() * 2) " " int(rand() * 7) - 3
            else key()
        } else {
            if (r < 0.35) { x = px(); y = py(); print "mouse move " x " " y }
            else if (r < 0.6) { x = px(); y = py(); print "mouse press " x " " y; held = 1 }
            else if (r < 0.72) print "wheel " px() " " py() " " int(rand() * 2) " " int(rand() * 7) - 3
            else if (r < 0.8) print "mouse right " px() " " py()
            else key()
        }
    }
    BEGIN {
        srand(seed)
        reload_at = rand() < 0.25 ? 1 + int(rand() * frames) : -1
        print "message 102 0"
        print "message 103"
        for (f = 1; f <= frames; f++) {
            for (k = int(rand() * 4); k > 0; k--) event()
            print "frames 1"
            if (f == reload_at) print "menu \"Plugins/Fuzz/Reload Scripts\""
        }
        if (held) print "mouse release " x " " y
        print "message 106"
    }'
}

# The aircraft of one run: its module reads the fuzzer and the rows from its own folder.
make_aircraft() {  # dir seed mode
    local module=$1/Fuzz/plugins/ravlo/scripts/fuzz
    mkdir -p "$module" "$1/Fuzz/plugins/ravlo/64"
    echo Fuzz > "$1/Fuzz/Fuzz.model"
    ln -s "$build/ravlo.svp" "$1/Fuzz/plugins/ravlo/64/ravlo.svp"
    cat > "$1/Fuzz/plugins/ravlo/init.lua" <<'EOF'
function run_module_in_namespace(chunk) chunk() end
function do_callout(event)
    local handler = _G[event]
    if type(handler) == "function" then handler() end
end
function setup_callback_var(name, value) _G[name] = value end
EOF
    cp "$here/tests/fuzz/imgui_fuzz.lua" "$rows_file" "$module/"
    cat > "$module/fuzz.lua" <<EOF
local tend, report = RavloGetCode("imgui_fuzz.lua")()({seed = $2, mode = "$3", rows = RavloGetCode("rows.lua")(),
                                                        screen = {$screen_w, $screen_h}})
function before_physics() tend() end
function aircraft_unload() report() end
EOF
}

# Runs one seed in a folder of its own (the working folder too: rows write files there) and
# prints one line: "ok MODE SEED" or "FAIL MODE SEED REASON".
run_one() {  # mode seed
    local dir=$work/$1-$2 status=0 reason=
    mkdir -p "$dir"
    make_aircraft "$dir" "$2" "$1"
    make_scenario "$2" "$frames" > "$dir/scenario.txt"
    (cd "$dir" && timeout -k 5 "$timeout" "$build/host/skyvard" --aircraft Fuzz/Fuzz.model --log Log.txt \
        --screen "${screen_w}x${screen_h}" --scenario scenario.txt > output.txt 2>&1) || status=$?
    if [ "$status" = 124 ] || [ "$status" = 137 ]; then
        reason="hang: no end within ${timeout} s"
    else
        reason=$(grep -m1 -E 'ERROR: [A-Za-z]+Sanitizer|runtime error:|PANIC|terminate called|Assertion .* failed' \
                 "$dir/output.txt" || true)
        [ -z "$reason" ] && [ "$status" != 0 ] && reason="exit status $status"
    fi
    local kept=$keep/$1-$2
    if [ -n "$reason" ] || [ "$keep_all" = 1 ]; then rm -rf "$kept"; mv "$dir" "$kept"; else rm -rf "$dir"; fi
    if [ -n "$reason" ]; then echo "FAIL $1 $2 $reason (files in $kept)"; else echo "ok $1 $2"; fi
}

expand_seeds() {
    local part
    for part in ${1//,/ }; do
        if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
    done
}

if [ "${1:-}" = --run-one ]; then  # the parallel workers: --run-one MODE SEED, settings from the environment
    build=$FUZZ_BUILD frames=$FUZZ_FRAMES timeout=$FUZZ_TIMEOUT work=$FUZZ_WORK keep=$FUZZ_KEEP keep_all=$FUZZ_KEEP_ALL rows_file=$FUZZ_ROWS
    run_one "$2" "$3"
    exit 0
fi

while [ $# -gt 0 ]; do
    case $1 in
        --build) build=$(cd "$2" && pwd); shift 2 ;;
        --seeds) seeds=$2; shift 2 ;;
        --frames) frames=$2; shift 2 ;;
        --mode) mode=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --timeout) timeout=$2; shift 2 ;;
        --keep) keep=$2; shift 2 ;;
        --keep-all) keep_all=1; shift ;;
        *) usage ;;
    esac
done
case $mode in wild|typed) modes=$mode ;; both) modes="wild typed" ;; *) usage ;; esac
[ -x "$build/host/skyvard" ] && [ -x "$build/tests/imgui_fuzz_rows" ] || {
    echo "imgui_fuzz: no skyvard or imgui_fuzz_rows under $build; build it first" >&2; exit 2; }
# A generous bound: a sanitizer build takes well under a second a frame.
timeout=${timeout:-$(( 60 + frames ))}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tools/lsan.supp}

work=$(mktemp -d "${TMPDIR:-/tmp}/imgui-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
keep=${keep:-$work-failed}
mkdir -p "$keep"
keep=$(cd "$keep" && pwd)
rows_file=$work/rows.lua
"$build/tests/imgui_fuzz_rows" > "$rows_file"

export FUZZ_BUILD=$build FUZZ_FRAMES=$frames FUZZ_TIMEOUT=$timeout FUZZ_WORK=$work FUZZ_KEEP=$keep FUZZ_KEEP_ALL=$keep_all FUZZ_ROWS=$rows_file
start=$SECONDS
results=$(for m in $modes; do expand_seeds "$seeds" | sed "s/^/$m /"; done |
          xargs -P "$jobs" -L 1 "$0" --run-one)
failed=$(grep '^FAIL' <<< "$results" || true)
while read -r _ m s rest; do
    [ -n "$m" ] && echo "FAIL $m seed $s: ${rest}"$'\n'"  replay: $0 --build $build --mode $m --frames $frames --seeds $s"
done <<< "$failed"
for m in $modes; do
    total=$(grep -c " $m " <<< "$results" || true)
    bad=$(grep -c "^FAIL $m " <<< "$results" || true)
    echo "imgui_fuzz: mode $m: $total seeds x $frames frames, $bad failed"
done
echo "imgui_fuzz: $(( SECONDS - start )) s"
[ -z "$failed" ] && [ "$keep_all" = 0 ] && rmdir "$keep" 2>/dev/null || true
[ -z "$failed" ]
