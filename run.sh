#!/usr/bin/env bash
# Flies the example aircraft in the stand-in host, then shows the host log.
set -euo pipefail
cd "$(dirname "$0")"
./tools/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAVLO_TESTS=OFF -DRAVLO_BENCH=OFF \
      -DRAVLO_INSTALL_EXAMPLE=ON >/dev/null
cmake --build build --target skyvard ravlo
./build/host/skyvard --aircraft examples/Kestrel/Kestrel.model --log build/Log.txt "$@"
echo "---- host log (build/Log.txt) ----"
cat build/Log.txt
