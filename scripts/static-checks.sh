#!/usr/bin/env bash
# The checks CI makes besides the tests: every C++ file in the house format (.clang-format), and
# cppcheck finding nothing in the engine, the game, its tools, benchmarks and their support library,
# and the installed game's launcher.
# `make format` puts every file in the house format.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')

status=0
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "Files above are not in the house format: run make format" >&2
  status=1
fi

# Left out on purpose: useStlAlgorithm (a plain loop reads better than an algorithm with a
# lambda), CastIntegerToAddressAtReturn (misreads an index into a table of names), and
# missingIncludeSystem (system headers are not given to it).
if ! cppcheck --enable=warning,style,performance,portability --std=c++17 --inline-suppr --quiet \
    --error-exitcode=1 --suppress=useStlAlgorithm --suppress=CastIntegerToAddressAtReturn \
    --suppress=missingIncludeSystem -I engine/include -I engine/src -I src -I tests -I server \
    engine/src src tools bench tests/support packaging server; then
  echo "cppcheck found the faults above" >&2
  status=1
fi
exit $status
