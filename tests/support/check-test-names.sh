#!/usr/bin/env bash
# Fails when a row of a parameterised test table has no name of its own (gtest then
# numbers it: Suite/Test/0), so every row of every table reads as what it checks.
#   check-test-names.sh TEST_PROGRAM...
set -uo pipefail
status=0
for program in "$@"; do
  if ! listing=$(QT_QPA_PLATFORM=offscreen "$program" --gtest_list_tests); then
    echo "$program: cannot list its tests"
    status=1
    continue
  fi
  suite=""
  while IFS= read -r line; do
    case "$line" in
      " "*) ;;
      *) suite="${line%%  #*}"; continue ;;
    esac
    case "$line" in
      *"# GetParam() ="*)
        name="${line#  }"; name="${name%%  #*}"
        if [[ "${name##*/}" =~ ^[0-9]+$ ]]; then
          echo "$(basename "$program"): $suite$name has no row name (give its INSTANTIATE_TEST_SUITE_P a name generator)"
          status=1
        fi
        ;;
    esac
  done <<< "$listing"
done
exit $status
