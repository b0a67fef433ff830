#!/usr/bin/env bash
# build.sh DIR TYPE [cmake options...]: configures and builds the tree in DIR.
set -euo pipefail
dir=$1 type=$2
shift 2
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
