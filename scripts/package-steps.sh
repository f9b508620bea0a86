# Sourced by scripts/package and scripts/test-package, from the project's folder: the steps that
# build linkload's Debian package in build-package/ (a Release build without the tests).
# shellcheck shell=bash
# shellcheck source=scripts/deps.sh
. scripts/deps.sh

# What building the package needs: the build itself, the user's guide's tools, and
# dpkg-shlibdeps (dpkg-dev), which works out the package's library dependencies.
LINKLOAD_PACKAGE_PACKAGES="$LINKLOAD_BUILD_PACKAGES $LINKLOAD_GUIDE_PACKAGES dpkg-dev"

# linkload_build_deb: configures and builds build-package/, runs cpack there and sets
# LINKLOAD_DEB to the path of the one .deb it wrote.
linkload_build_deb() {
  # shellcheck disable=SC2086 # a list of package names, split on purpose
  linkload_require_packages $LINKLOAD_PACKAGE_PACKAGES
  cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLINKLOAD_BUILD_UI=ON -DLINKLOAD_BUILD_TESTS=OFF -DLINKLOAD_SANITIZE=OFF \
    -DLINKLOAD_BUILD_BENCH=OFF -DLINKLOAD_BUILD_FUZZ=OFF -DLINKLOAD_BUILD_GUIDE=ON >/dev/null
  cmake --build build-package -j "$(nproc)"
  rm -f build-package/linkload_*.deb
  (cd build-package && cpack -G DEB)
  local debs=(build-package/linkload_*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "cpack did not write one build-package/linkload_*.deb" >&2
    return 1
  fi
  # shellcheck disable=SC2034 # read by the scripts that source this file
  LINKLOAD_DEB=${debs[0]}
}
