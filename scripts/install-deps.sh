#!/usr/bin/env bash
# Installs the Debian packages smooth98 needs to build, run and test, when any
# of them is missing. Needs root (or sudo) only when something is missing.
#
#   scripts/install-deps.sh          # to build and run
#   scripts/install-deps.sh --web    # and the web page (emscripten, node)
#   scripts/install-deps.sh --test   # and everything ./test needs: the web
#                                    # page, chromium, and playwright-core from
#                                    # npm (tests/web, its package-lock.json)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(cmake ninja-build g++ pkg-config libpng-dev libsdl2-dev libgtest-dev libgmock-dev
          libbenchmark-dev unifont libstb-dev)
if [ "${1:-}" = "--web" ] || [ "${1:-}" = "--test" ]; then
    packages+=(emscripten)
    # node and npm: Debian's, unless a node of another source is there already.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
fi
if [ "${1:-}" = "--test" ]; then
    packages+=(xvfb xdotool x11-apps x11-utils imagemagick clang clang-format jwm python3
               libclang-rt-dev chromium)
fi

# The browser tests drive Debian's chromium through playwright-core, the
# version the lock file names (it downloads no browser of its own).
install_playwright() {
    [ "${1:-}" = "--test" ] || return 0
    [ -f "$here/tests/web/node_modules/playwright-core/package.json" ] && return 0
    echo "Installing playwright-core from npm (tests/web/package-lock.json)"
    npm ci --prefix "$here/tests/web" --no-audit --no-fund --loglevel=error
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    install_playwright "${1:-}"
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "error: need root or sudo to install ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
install_playwright "${1:-}"
