#!/usr/bin/env bash
# run.sh from another folder: relative paths given to it name files from the caller's folder.
# run.sh runs in a copy of the checkout whose bootstrap, cmake and skyvard are stand-ins; the
# stand-in skyvard checks each path it is given from the folder it runs in.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

checkout=$work/checkout
mkdir -p "$checkout/tools" "$checkout/build/host" "$checkout/examples/Kestrel" "$work/bin"
cp "$source_dir/run.sh" "$checkout/"
printf '#!/bin/sh\nexit 0\n' > "$checkout/tools/bootstrap.sh"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/cmake"
echo Kestrel > "$checkout/examples/Kestrel/Kestrel.model"
cat > "$checkout/build/host/skyvard" <<'SKYVARD'
#!/usr/bin/env bash
# Each path option must name an existing file (or, for outputs, a folder) from here.
status=0
while [ $# -gt 0 ]; do
    case $1 in
        --aircraft|--scenario) [ -f "$2" ] || { echo "skyvard stand-in: no file $2 from $PWD"; status=1; } ;;
        --log|--screenshot) [ -d "$(dirname "$2")" ] || { echo "skyvard stand-in: no folder for $2 from $PWD"; status=1; }
                            echo written > "$2" ;;
    esac
    shift 2
done
exit $status
SKYVARD
chmod +x "$checkout/run.sh" "$checkout/tools/bootstrap.sh" "$work/bin/cmake" "$checkout/build/host/skyvard"

caller=$work/elsewhere
mkdir -p "$caller/flights" "$caller/Mine" "$caller/out"
echo "frames 1" > "$caller/flights/flight.txt"
echo Mine > "$caller/Mine/Mine.model"

fail() { echo "FAIL: $*"; exit 1; }
cd "$caller"
PATH=$work/bin:$PATH ../checkout/run.sh || fail "run.sh without options"
PATH=$work/bin:$PATH ../checkout/run.sh --aircraft Mine/Mine.model --scenario flights/flight.txt \
    --screenshot out/shot.png || fail "run.sh with relative paths"
[ -f out/shot.png ] || fail "the screenshot is not in the caller's folder"
PATH=$work/bin:$PATH ../checkout/run.sh --log out/mine.txt || fail "run.sh with a relative log"
[ -f out/mine.txt ] || fail "the log is not in the caller's folder"
echo "run.sh takes relative paths from the caller's folder"
