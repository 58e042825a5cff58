#!/usr/bin/env bash
# Flies the example aircraft in the stand-in host, then shows the host log. Further options go
# to the host and, given twice, replace run.sh's own: `./run.sh --aircraft Mine/Mine.model`.
# The host runs in the caller's folder, so relative paths (options, a scenario's screenshots)
# name files from there, wherever the checkout is.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
checkout=$PWD
./tools/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAVLO_TESTS=OFF -DRAVLO_BENCH=OFF \
      -DRAVLO_INSTALL_EXAMPLE=ON >/dev/null
cmake --build build --target skyvard ravlo
# The log of this run only, also when a scenario step fails; --help writes none.
log=$checkout/build/Log.txt
rm -f "$log"
status=0
cd "$caller"
"$checkout/build/host/skyvard" --aircraft "$checkout/examples/Kestrel/Kestrel.model" --log "$log" "$@" || status=$?
if [ -f "$log" ]; then
    echo "---- host log (build/Log.txt) ----"
    cat "$log"
fi
exit "$status"
