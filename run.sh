#!/usr/bin/env bash
# Flies the example aircraft in the stand-in host, then shows the host log. Further options go
# to the host and, given twice, replace run.sh's own: `./run.sh --aircraft Mine/Mine.model`.
set -euo pipefail
cd "$(dirname "$0")"
./tools/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAVLO_TESTS=OFF -DRAVLO_BENCH=OFF \
      -DRAVLO_INSTALL_EXAMPLE=ON >/dev/null
cmake --build build --target skyvard ravlo
# The log of this run only, also when a scenario step fails; --help writes none.
rm -f build/Log.txt
status=0
./build/host/skyvard --aircraft examples/Kestrel/Kestrel.model --log build/Log.txt "$@" || status=$?
if [ -f build/Log.txt ]; then
    echo "---- host log (build/Log.txt) ----"
    cat build/Log.txt
fi
exit "$status"
