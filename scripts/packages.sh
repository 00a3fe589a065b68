# shellcheck shell=bash
# Shared by ./play and ./test: makes sure what a command needs is installed.
#
# ensure_packages (./test): the Debian packages named. As root it installs the
# missing ones; otherwise it prints the line to run and stops.
#
# ensure_build_tools (./play): the tools that build the programs, looked for by
# command (and the ncursesw headers by a check compile), so it works on any
# Linux. What is missing is installed with apt-get where there is one (as
# root; otherwise the line to run is printed) and named on other systems.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  install_debian_packages "${missing[@]}"
}

install_debian_packages() {
  [ $# -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $*"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "$@"
  else
    echo "These Debian packages are missing."
    echo "Install them with:"
    echo "  sudo apt-get install -y $*"
    exit 1
  fi
}

# Sets missing (what is lacking, in words) and packages (the Debian packages
# that bring it).
find_missing_build_tools() {
  missing=()
  packages=()
  if ! command -v cmake >/dev/null; then
    missing+=("cmake (3.25 or newer)")
    packages+=(cmake)
  fi
  if ! command -v make >/dev/null; then
    missing+=("make")
    packages+=(make)
  fi
  local cxx=${CXX:-c++}
  if ! command -v "$cxx" >/dev/null; then
    missing+=("a C++20 compiler ($cxx), e.g. g++ 12")
    packages+=(g++)
  elif ! printf '#include <curses.h>\nint main() { return 0; }\n' |
    "$cxx" -x c++ - -lncursesw -o /dev/null 2>/dev/null; then
    missing+=("the ncursesw headers and library")
    packages+=(libncurses-dev)
  fi
}

ensure_build_tools() {
  local missing packages
  find_missing_build_tools
  [ ${#missing[@]} -eq 0 ] && return 0
  if command -v apt-get >/dev/null; then
    install_debian_packages "${packages[@]}"
    # Installed packages that still leave a tool out of reach (PATH) are named.
    find_missing_build_tools
    [ ${#missing[@]} -eq 0 ] && return 0
  fi
  echo "To build the game, this system needs:"
  local m
  for m in "${missing[@]}"; do echo "  - $m"; done
  echo "Install them with your system's package"
  echo "manager and run ./play again."
  exit 1
}
