#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: the C++
# tests through ctest; the Python tests against the self-contained wheel
# (scripts/wheel.sh) installed in a fresh environment, from outside the source
# tree, with the system's ICU and PCRE2 hidden; then the sanitizer builds and
# the fuzzers (scripts/sanitize.sh; VYR_SKIP_SANITIZERS=1 leaves them out).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/test"
jobs=$(nproc 2>/dev/null || echo 2)

bash "$root/scripts/install_deps.sh"

cmake -S "$root" -B "$build/cpp" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVYR_BUILD_TESTS=ON -DVYR_BUILD_PYTHON=ON -DVYR_WERROR=ON
cmake --build "$build/cpp" -j "$jobs"
ctest --test-dir "$build/cpp" --output-on-failure -j "$jobs"
# How the build finds PCRE2 and ICU elsewhere, or says what to install.
bash "$root/scripts/check_configure.sh"

# The wheel a user gets (scripts/wheel.sh), installed into a fresh
# environment and tested where the system's ICU and PCRE2 cannot be loaded.
bash "$root/scripts/wheel.sh"
wheel=$(echo "$root"/dist/vyr_g2p-*.whl)
hidden() { python3 "$root/scripts/without_system_libs.py" "$@"; }
rm -rf "$build/venv"
python3 -m venv "$build/venv"
"$build/venv/bin/python" -m pip install -q --upgrade pip
# mypy: the typing test checks the installed stubs with it.
"$build/venv/bin/python" -m pip install -q "$wheel" pytest mypy
# The same abi3 wheel must import and work on every other CPython >= 3.10 here too.
other_pythons() {
  local root="${PYENV_ROOT:-$HOME/.pyenv}" py
  for py in "$root"/versions/3.*/bin/python3 /usr/bin/python3.1[0-9]; do
    [ -x "$py" ] && "$py" -c 'import sys, venv; sys.exit(sys.version_info < (3, 10))' 2>/dev/null \
      && echo "$py"
  done
}
# The tests that need a newer CPython than this one (isolated
# sub-interpreters) run there too, through VYR_OTHER_PYTHONS.
other_envs=()
for py in $(other_pythons); do
  env_dir="$build/venv-$(basename "$(dirname "$(dirname "$py")")")"
  rm -rf "$env_dir"
  "$py" -m venv "$env_dir"
  "$env_dir/bin/python" -m pip install -q "$wheel"
  hidden "$env_dir/bin/python" -c 'import sys, vyr_g2p
line = vyr_g2p.Normalizer().normalize("Ngày 2/9/1945, giá 15.000đ.")
print("Python", sys.version.split()[0], "imports", vyr_g2p.__all__, "and normalises:", line)'
  other_envs+=("$env_dir/bin/python")
done
VYR_OTHER_PYTHONS=$(IFS=:; echo "${other_envs[*]}")
export VYR_OTHER_PYTHONS

cd "$build"
hidden "$build/venv/bin/python" -m pytest -q -p no:cacheprovider "$root/tests/python"

if [ "${VYR_SKIP_SANITIZERS:-0}" != 1 ]; then
  bash "$root/scripts/sanitize.sh" --fuzz-seconds "${VYR_FUZZ_SECONDS:-60}"
fi
