#!/bin/sh
# Formats the C++ sources of the tree with clang-format and the project's
# .clang-format. Generated sources (under generated/, or saying so) are
# left as their generators write them, so a regeneration stays identical.
# Usage: tools/format.sh [--check]
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h' | grep -v '/generated/' | while read -r f; do
    grep -qiE 'do not edit|regenerate with' "$f" || echo "$f"
done)
if [ "${1:-}" = "--check" ]; then
    # shellcheck disable=SC2086
    exec clang-format --dry-run --Werror $files
fi
# shellcheck disable=SC2086
clang-format -i $files
