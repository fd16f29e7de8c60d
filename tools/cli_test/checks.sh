# What the programs' command line test scripts share, read with `.`: a scratch folder
# "$dir" removed on exit, check() counting the expectations that failed, and finish() to
# end the script with that count as its exit code.
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failures=0
check() { # description, expected exit code, actual exit code
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1: exit $3, expected $2"
    failures=$((failures + 1))
  fi
}
finish() {
  [ "$failures" -eq 0 ] && echo "all command line checks passed"
  exit "$failures"
}
