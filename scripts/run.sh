#!/usr/bin/env bash
# Sets up, builds and starts Korvanta (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" ./build/src/Korvanta "$@"
fi
exec ./build/src/Korvanta "$@"
