#!/usr/bin/env bash
# build.sh DIR TYPE [--target NAME]... [cmake options...]: configures the tree
# in DIR and builds the named targets, or everything when none is named.
set -euo pipefail
dir=$1 type=$2
shift 2
targets=() options=()
while (($#)); do
  if [ "$1" = --target ]; then
    targets+=(--target "$2")
    shift 2
  else
    options+=("$1")
    shift
  fi
done
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${options[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
