#!/usr/bin/env bash
# The long form of the fuzz targets: builds them with clang's libFuzzer and
# the sanitizers (preset "fuzz") and runs each for SECONDS (default 600),
# JOBS at a time (default 3). Findings land in build/fuzz/findings/NAME/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-600}"
jobs="${2:-3}"
targets=(layout pu settings translations promo)
cmake --preset fuzz -DPLOVIK_TESTS=ON >/dev/null
cmake --build --preset fuzz -j3 --target "${targets[@]/#/fuzz_}"
out=build/fuzz/findings
for name in "${targets[@]}"; do
  mkdir -p "$out/$name" "build/fuzz/corpus/$name"
  echo "$name"
done | xargs -P "$jobs" -I{} sh -c '
  name={}
  build/fuzz/tests/fuzz/fuzz_$name -max_total_time='"$seconds"' -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build/fuzz/findings/$name/ build/fuzz/corpus/$name tests/fuzz/corpus/$name \
    >build/fuzz/findings/$name/log.txt 2>&1
  echo "$name: exit $? $(grep -E "^#[0-9]+.*(DONE|pulse)" build/fuzz/findings/$name/log.txt | tail -1)"
'
