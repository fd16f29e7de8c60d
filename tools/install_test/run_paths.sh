#!/bin/bash
# Checks the run paths (DT_RPATH, DT_RUNPATH) of every program and shared library under the
# folders given. Each entry must name a fixed folder: an absolute one, or one from $ORIGIN.
# An empty entry (as in "$ORIGIN:") or a relative one is looked up from the current folder
# of whoever starts the program, so a library placed there would be loaded.
#   run_paths.sh FOLDER...   exit 1, naming each file and entry, when one is not fixed
set -u
bad=0
checked=0
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  checked=$((checked + 1))
  while IFS= read -r path; do
    # Split on ":" keeping empty entries, the leading and trailing ones too.
    IFS=: read -r -a entries <<<"$path:"
    for entry in "${entries[@]}"; do
      case "$entry" in
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        *) echo "FAIL: $file: run path [$path] has the entry '$entry', which is the current folder or relative to it"
           bad=$((bad + 1)) ;;
      esac
    done
  done < <(readelf -d "$file" 2>/dev/null | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')
done < <(find "$@" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)
if [ "$checked" -eq 0 ]; then
  echo "FAIL: no program or library under $*"
  exit 1
fi
[ "$bad" -eq 0 ] || exit 1
echo "$checked programs and libraries, no run path from the current folder"
