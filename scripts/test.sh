#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds
# and tests the whole program once more against Qt 6, runs every test again
# under AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target
# briefly over its seeds, and each benchmark once so they keep building and
# running.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DWAVELORE_BUILD_BENCHMARKS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The same sources against Qt 6: a Release build without benchmarks.
cmake -S . -B build-qt6 -DCMAKE_BUILD_TYPE=Release -DWAVELORE_QT_MAJOR=6
cmake --build build-qt6 -j "$jobs"
ctest --test-dir build-qt6 --output-on-failure -j "$jobs"

# Every test again, widget tests included, under AddressSanitizer (with leak
# checks) and UndefinedBehaviorSanitizer; any report fails its test.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DWAVELORE_SANITIZE=ON \
    -DWAVELORE_CORE_ONLY=OFF -DWAVELORE_BUILD_BENCHMARKS=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The fuzz targets (clang only): a few thousand inputs each, from the seeds.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DWAVELORE_BUILD_FUZZERS=ON -DWAVELORE_CORE_ONLY=ON -DWAVELORE_BUILD_TESTS=OFF
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"

if [[ -x build/bin/wavelore_bench ]]; then
    for bench in wavelore_bench wavelore_signalfile_bench wavelore_window_bench; do
        build/bin/"$bench" --benchmark_min_time=0.001
    done
fi
