# Sourced by the start and test scripts: makes sure the Debian packages the project needs are
# installed. As root it installs what is missing; otherwise it prints the exact command and stops.

# Packages to build and start the programs (nlohmann-json3-dev: the JSON of linkload-report).
LINKLOAD_BUILD_PACKAGES="cmake ninja-build g++ qt6-base-dev libgl-dev fonts-liberation \
nlohmann-json3-dev"
# Packages to make the user's guide at package time: cmark-gfm writes it as a web page, LibreOffice's
# Writer (without a display) as the word processor document the Help box names.
LINKLOAD_GUIDE_PACKAGES="cmark-gfm libreoffice-writer-nogui"
# Packages the tests need on top: GoogleTest, Google Benchmark, an X server for the xcb window
# tests and xdotool to move and press its pointer, clang for the fuzzers, clang-format for the
# layout check, the desktop-entry checker, GNU time for the peak memory of a launched program, for
# the package check the guide's tools and antiword (which reads the guide's text back), and a
# screen reader's setting for the memo's tests and benchmarks: a session bus, the AT-SPI registry
# and its Python bindings for the reader.
LINKLOAD_TEST_PACKAGES="googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth \
clang libclang-rt-14-dev clang-format desktop-file-utils dpkg-dev file time xdotool antiword \
dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 $LINKLOAD_GUIDE_PACKAGES"
# Packages for the README's screenshots (scripts/screenshots): an X server, a window manager, key
# presses and screen grabs.
LINKLOAD_SCREENSHOT_PACKAGES="xvfb openbox xdotool x11-utils imagemagick"

linkload_require_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    apt-get update -qq || return 1
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
      || return 1
  else
    echo "These packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
}
