"""Runs a command on this machine as if ICU and PCRE2 were not installed.

In a private mount namespace each of their shared libraries is covered by
/dev/null, so nothing the command starts can load them; the command runs
only if the wheel carries what it needs. Needs root (CAP_SYS_ADMIN).

    python3 scripts/without_system_libs.py COMMAND [ARG...]
"""

from __future__ import annotations

import ctypes
import glob
import os
import shutil
import subprocess
import sys

CLONE_NEWNS = 0x00020000
MS_BIND = 0x1000
MS_REC = 0x4000
MS_PRIVATE = 0x40000

PATTERNS = ("libicu*.so*", "libpcre2-8.so*")
LIBRARY_DIRS = ("/lib", "/lib64", "/usr/lib", "/usr/lib64", "/usr/local/lib",
                "/lib/*-linux-gnu", "/usr/lib/*-linux-gnu", "/usr/local/lib/*-linux-gnu")


def library_dirs() -> set[str]:
    dirs = {d for pattern in LIBRARY_DIRS for d in glob.glob(pattern)}
    dirs.update(d for d in os.environ.get("LD_LIBRARY_PATH", "").split(":") if d)
    # Whatever else the dynamic loader's cache knows of.
    ldconfig = shutil.which("ldconfig") or "/sbin/ldconfig"
    if os.path.exists(ldconfig):
        cache = subprocess.run([ldconfig, "-p"], capture_output=True, text=True, check=False).stdout
    else:
        cache = ""
    for line in cache.splitlines():
        if "=>" in line:
            dirs.add(os.path.dirname(line.split("=>", 1)[1].strip()))
    return dirs


def library_files() -> list[str]:
    found = {os.path.realpath(path)
             for d in library_dirs() for pattern in PATTERNS
             for path in glob.glob(os.path.join(d, pattern))}
    return sorted(path for path in found if os.path.isfile(path))


def main() -> None:
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    libc = ctypes.CDLL(None, use_errno=True)

    def check(rc: int, what: str) -> None:
        if rc != 0:
            err = ctypes.get_errno()
            sys.exit(f"without_system_libs: {what}: {os.strerror(err)}")

    files = library_files()
    check(libc.unshare(CLONE_NEWNS), "unshare(CLONE_NEWNS)")
    check(libc.mount(b"none", b"/", None, MS_REC | MS_PRIVATE, None), "making / private")
    for path in files:
        check(libc.mount(b"/dev/null", os.fsencode(path), None, MS_BIND, None), f"hiding {path}")
    # The hiding itself is checked: a library that still loads makes every
    # later result meaningless.
    for path in files:
        try:
            ctypes.CDLL(path)
        except OSError:
            continue
        sys.exit(f"without_system_libs: {path} still loads")
    print(f"without_system_libs: {len(files)} ICU and PCRE2 library files hidden", file=sys.stderr)
    sys.stdout.flush()
    os.execvp(sys.argv[1], sys.argv[1:])


if __name__ == "__main__":
    main()
