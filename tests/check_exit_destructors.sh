#!/usr/bin/env bash
# Fails when the core library registers a destructor to run at exit, that is
# holds a static whose type has one, and names the functions that register
# it. A batch abandoned by a thread that the ending interpreter stopped
# leaves the pool's workers running while exit() destroys statics, so every
# process-wide value they may read lives in a runtime::NoDestructor.
#
#   tests/check_exit_destructors.sh build/libvyr_core.a
set -euo pipefail
library=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
ar x "$library"
registering=$(
  for object in *.o; do
    # The function a call lies in, then the relocation that names the callee.
    objdump -dr -C --no-show-raw-insn "$object" |
      awk -v object="$object" '/^[0-9a-f]+ <.*>:$/ { sub(/^[0-9a-f]+ </, ""); sub(/>:$/, ""); fn = $0 }
                               /R_[A-Z0-9_]+[ \t]+__cxa_atexit/ { print object ": " fn }'
  done | sort -u
)
if [ -n "$registering" ]; then
  echo "statics destroyed at exit (hold them in runtime::NoDestructor):"
  echo "$registering"
  exit 1
fi
echo "no static of the core is destroyed at exit"
