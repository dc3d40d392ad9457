#!/usr/bin/env bash
# Installs what the game needs from Debian and builds it.
#   scripts/setup.sh [--sanitize] [--release] [--game] [--fuzz]   -> prints the build directory
# --game builds only the game itself, not its tests, benchmarks and tools.
# --fuzz builds only the libFuzzer harnesses, with clang, in build-fuzz/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  nlohmann-json3-dev libicu-dev libfontconfig-dev libglib2.0-dev dbus libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk xvfb xauth)

sanitize=OFF
fuzz=OFF
build_type=RelWithDebInfo
targets=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=ON; build_type=Debug ;;
    --release) build_type=Release ;;
    --game) targets=(--target nonogram) ;;
    # clang 16: clang 14 and 15 cannot capture structured bindings in lambdas, which the code does.
    --fuzz) fuzz=ON; build_type=Release; targets=(--target fuzzers); PACKAGES+=(clang-16 libclang-rt-16-dev) ;;
    *) echo "setup.sh: unknown argument $arg" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}" >&2
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  # Another process may hold the apt lock for a while: wait for it.
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    if $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq >&2 &&
       $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2; then
      break
    fi
    [[ $attempt -eq 10 ]] && { echo "setup.sh: apt-get failed" >&2; exit 1; }
    echo "apt-get busy or failed, retrying in 15 s" >&2
    sleep 15
  done
fi

build="$ROOT/build"
[[ $sanitize == ON ]] && build="$ROOT/build-sanitize"
fuzz_args=()
if [[ $fuzz == ON ]]; then
  build="$ROOT/build-fuzz"
  fuzz_args=(-DCMAKE_CXX_COMPILER=clang++-16 -DNONOGRAM_FUZZ=ON -DNONOGRAM_TESTS=OFF -DNONOGRAM_BENCH=OFF)
fi
# Configured once; later runs only build (the build regenerates itself when
# a CMakeLists.txt changes), unless the build type or sanitizer changed.
cached() { grep -s "^$1:" "$build/CMakeCache.txt" | cut -d= -f2-; }
if [[ ! -f $build/build.ninja || $(cached CMAKE_BUILD_TYPE) != "$build_type" ||
      $(cached NONOGRAM_SANITIZE) != "$sanitize" ]]; then
  cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DNONOGRAM_SANITIZE="$sanitize" \
    "${fuzz_args[@]}" >&2
fi
# Quiet when there is nothing to do: the glob check and "no work to do" are left out.
cmake --build "$build" "${targets[@]}" 2>&1 |
  { grep -v -e 'Re-checking globbed directories' -e '^ninja: no work to do' || true; } >&2
echo "$build"
