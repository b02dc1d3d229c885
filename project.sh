#!/bin/sh
# The project's commands, for a fresh Debian machine:
#   ./project.sh demo [host options]   build and run the example host
#   ./project.sh test                  build and run every test
#   ./project.sh sanitize              the same in a sanitizer build (ASan, LSan, UBSan)
#   ./project.sh bench [--seconds N] [--rounds N]
#                                      build and run the benchmarks
#   ./project.sh docs                  the API documentation (HTML) with Doxygen
#   ./project.sh windows               cross-build everything for Windows with
#                                      mingw-w64 and run the tests under Wine
#   ./project.sh package [windows]     the release archives, for Qt 5 and Qt 6,
#                                      of Linux (or of Windows, cross-built),
#                                      each tested as a user takes it
# Each first installs the Debian packages it needs when they are missing.
# Each configures with one of the presets in CMakePresets.json: default
# (./build), sanitize, and with QT_MAJOR=6 qt6 and sanitize-qt6 (Debian's
# Qt 6 instead of Qt 5.15); windows uses windows-mingw (./build-windows), with
# QT_MAJOR=6 windows-mingw-qt6 (./build-windows-qt6). Set BUILD_DIR to build
# elsewhere than the preset's folder; CMAKE_ARGS adds options.
#
# QT_MAJOR=6 QT_VERSION=6.8 builds on Linux against Qt 6.8 instead (the
# presets qt6.8 and sanitize-qt6.8): the Qt in DIRECTX11WIDGET_QT68, or else
# the one that tools/build-qt-windows.sh host builds once into the cache
# folder below, the host Qt of Qt 6 for Windows.
#
# windows takes Qt 5.15 and Qt 6 for Windows from DIRECTX11WIDGET_WINDOWS_QT5
# and DIRECTX11WIDGET_WINDOWS_QT6 (the prefixes of existing Qts for Windows
# built with mingw-w64), or else builds each once with
# tools/build-qt-windows.sh into the cache folder
# ${DIRECTX11WIDGET_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/directx11widget},
# which also keeps the Wine prefix that the tests copy. It builds against
# QT_MAJOR's; its package tests build hosts of both.
#
# DEMO_PLATFORM=windows ./project.sh demo [host options] cross-builds the host
# for Windows the same way and runs its headless script under Wine with
# Direct3D 11, on a private Xvfb.
#
# package builds the library alone in Release (on Windows also in Debug)
# for each Qt major into ./build-package, makes each archive there with
# CPack, and tests it (tests/package/archive.cmake) in a new folder under
# TMPDIR.
set -eu

root=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
qt_major=${QT_MAJOR:-5}
cmake_args=${CMAKE_ARGS:-}

# What the example host needs: the compiler, CMake, xcb (through pkg-config)
# for the stand-in's presenter, Xvfb for its headless script and a font for
# the panel's message. The tests add clang-format 14 and shellcheck for the
# source checks, git for the subproject tests, readelf (binutils) for the
# library's exports, xdotool for real input and clang-cl (clang-tools-14)
# for a host of the other toolchain family; the benchmarks add XTest for the
# X server's and valgrind for the instruction counts.
packages="cmake g++ make pkg-config libxcb1-dev xvfb xauth fonts-dejavu-core"
test_packages="binutils git xdotool clang-format-14 shellcheck libxcb-xtest0-dev clang-tools-14"
bench_packages="libxcb-xtest0-dev valgrind"
# A build of the example host alone, in the preset's folder.
demo_args="-DDIRECTX11WIDGET_BUILD_TESTS=OFF -DDIRECTX11WIDGET_BUILD_BENCHMARKS=OFF"
qt5_packages="qtbase5-dev qttools5-dev qttools5-dev-tools"
qt6_packages="qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-qpa-plugins libgl-dev"
case "$qt_major" in
    5)
        preset_suffix=""
        packages="$packages $qt5_packages"
        other_major=6
        other_qt_packages=$qt6_packages
        ;;
    6)
        preset_suffix="-qt6"
        packages="$packages $qt6_packages"
        other_major=5
        other_qt_packages=$qt5_packages
        ;;
    *)
        echo "QT_MAJOR must be 5 or 6" >&2
        exit 2
        ;;
esac
# The presets of the Linux builds: default and sanitize, qt6 and
# sanitize-qt6, qt6.8 and sanitize-qt6.8.
linux_suffix=$preset_suffix
case "$qt_major/${QT_VERSION:-}" in
    5/ | 6/) ;;
    6/6.8) linux_suffix=-qt6.8 ;;
    *)
        echo "QT_VERSION may be 6.8, with QT_MAJOR=6" >&2
        exit 2
        ;;
esac
# Sets preset to the Linux build's preset of the kind $1 (sanitize), or to
# its plain one.
linux_preset() {
    if [ -n "${1:-}" ]; then
        preset=$1$linux_suffix
    elif [ -n "$linux_suffix" ]; then
        preset=${linux_suffix#-}
    else
        preset=default
    fi
}
linux_preset

ensure_packages() {
    missing=""
    for package in $packages; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y$missing" >&2
        exit 1
    fi
    echo "Installing:$missing"
    apt-get update -qq </dev/null
    # shellcheck disable=SC2086 # one word a package
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing </dev/null
}

# BUILD_DIR, or else the preset's build folder as CMakePresets.json says.
build_dir() {
    if [ -n "${BUILD_DIR:-}" ]; then
        printf '%s\n' "$BUILD_DIR"
    else
        cmake -DPRESET="$preset" -P "$root/tools/preset-binary-dir.cmake"
    fi
}

# The Qt 6.8 of the qt6.8 presets: DIRECTX11WIDGET_QT68, or else the one
# built once into the cache folder.
ensure_qt68() {
    case "$preset" in
        *qt6.8) ;;
        *) return 0 ;;
    esac
    [ -n "${DIRECTX11WIDGET_QT68:-}" ] \
        || DIRECTX11WIDGET_QT68=$("$root/tools/build-qt-windows.sh" host)
    if [ ! -f "$DIRECTX11WIDGET_QT68/lib/cmake/Qt6/Qt6Config.cmake" ]; then
        echo "$DIRECTX11WIDGET_QT68 is no Qt 6 (it has no lib/cmake/Qt6/Qt6Config.cmake)" >&2
        exit 1
    fi
    export DIRECTX11WIDGET_QT68
}

build() {
    ensure_qt68
    # shellcheck disable=SC2086
    (cd "$root" && cmake --preset "$preset" -B "$(build_dir)" $cmake_args)
    cmake --build "$(build_dir)" --parallel "$jobs"
}

run_tests() {
    # The package tests build the library against the other Qt major too.
    packages="$packages $test_packages $other_qt_packages"
    ensure_packages
    build
    exec ctest --test-dir "$(build_dir)" --output-on-failure --parallel "$jobs"
}

# Prints the prefix of Qt MAJOR for Windows: DIRECTX11WIDGET_WINDOWS_QT5 or
# DIRECTX11WIDGET_WINDOWS_QT6, or else the one built once into the cache
# folder.
windows_qt() {
    case $1 in
        5) qt=${DIRECTX11WIDGET_WINDOWS_QT5:-} ;;
        *) qt=${DIRECTX11WIDGET_WINDOWS_QT6:-} ;;
    esac
    [ -n "$qt" ] || qt=$("$root/tools/build-qt-windows.sh" "$1")
    if [ ! -f "$qt/lib/cmake/Qt$1/Qt$1Config.cmake" ]; then
        echo "$qt is no Qt $1 for Windows (it has no lib/cmake/Qt$1/Qt$1Config.cmake)" >&2
        exit 1
    fi
    printf '%s\n' "$qt"
}

# Makes ready for the Windows build: mingw-w64 with the posix thread model,
# which Qt needs; Wine and Xvfb to run the programs, Wine's own fonts so that
# the text the tests measure is the same on every machine, Mesa's Vulkan
# drivers for Wine's Direct3D 11. With "both" also what the tests need:
# the source checks, ImageMagick and xdotool for the tests that read the
# screen and send input; c++filt (binutils) and the mingw-w64 objdump read
# the DLL's export table; clang-cl stands in for MSVC. Qt for Windows of
# QT_MAJOR, and with "both" of the other major too, comes from windows_qt
# (Qt 6 with its host Qt, whose moc, rcc, uic and qmake it runs).
prepare_windows() {
    packages="cmake make xvfb g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
        binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev wine64 fonts-wine
        mesa-vulkan-drivers"
    [ "${1:-}" = "" ] || packages="$packages binutils clang-format-14 shellcheck xdotool imagemagick
        clang-tools-14"
    ensure_packages
    qt=$(windows_qt "$qt_major")
    export "DIRECTX11WIDGET_WINDOWS_QT$qt_major=$qt"
    if [ "${1:-}" = both ]; then
        qt=$(windows_qt "$other_major")
        export "DIRECTX11WIDGET_WINDOWS_QT$other_major=$qt"
    fi
    preset=windows-mingw$preset_suffix
}

# The example host on the first platform: cross-built, run under Wine with
# Direct3D 11, its summary line written into a file (Windows programs'
# console output is lost under Wine).
demo_windows() {
    prepare_windows
    cmake_args="$cmake_args $demo_args"
    build
    dir=$(build_dir)
    summary=$dir/directx11host-summary.txt
    if ! printf ' %s ' "$@" | grep -q -e ' --output[ =]'; then
        set -- --output "Z:$dir/directx11host.png" "$@"
    fi
    rm -f "$summary"
    sh "$dir/run-under-wine.sh" "$dir/examples/host/directx11host.exe" --headless \
        --summary "Z:$summary" "$@" >/dev/null
    cat "$summary"
}

# The release archives of the platform $1 (linux or windows), one for each
# Qt major, into ./build-package, each tested in a new folder.
package() {
    out=$root/build-package
    library_args="-DDIRECTX11WIDGET_BUILD_TESTS=OFF -DDIRECTX11WIDGET_BUILD_EXAMPLES=OFF
        -DDIRECTX11WIDGET_BUILD_BENCHMARKS=OFF"
    mkdir -p "$out"
    for major in 5 6; do
        suffix=""
        [ "$major" = 5 ] || suffix=-qt$major
        dir=$out/$1-qt$major
        with_builds=""
        if [ "$1" = windows ]; then
            preset=windows-mingw$suffix
            # shellcheck disable=SC2086 # one word an option
            (cd "$root" && cmake --preset "$preset" -B "$dir-debug" $library_args \
                -DCMAKE_BUILD_TYPE=Debug -DDIRECTX11WIDGET_INSTALL_DOCS=OFF $cmake_args)
            cmake --build "$dir-debug" --parallel "$jobs"
            with_builds=$dir-debug
        else
            preset=$([ "$major" = 6 ] && echo qt6 || echo default)
        fi
        # shellcheck disable=SC2086
        (cd "$root" && cmake --preset "$preset" -B "$dir" $library_args \
            -DCMAKE_BUILD_TYPE=Release -DDIRECTX11WIDGET_INSTALL_DOCS=ON \
            -DDIRECTX11WIDGET_ARCHIVE_WITH_BUILDS="$with_builds" $cmake_args)
        cmake --build "$dir" --parallel "$jobs"
        rm -f "$out"/DirectX11Widget_MD-*-"$1"-*-Qt"$major".*
        cpack --config "$dir/CPackConfig.cmake" -B "$out" >"$dir/cpack.log" \
            || { cat "$dir/cpack.log"; exit 1; }
        for archive in "$out"/DirectX11Widget_MD-*-"$1"-*-Qt"$major".*; do
            work=$(mktemp -d "${TMPDIR:-/tmp}/directx11widget-archive.XXXXXX")
            cmake -DFACTS="$dir/archive-facts.cmake" -DARCHIVE="$archive" \
                -DARCHIVE_WORK_DIR="$work/test" -P "$root/tests/package/archive.cmake"
            rm -rf "$work"
            echo "package: $archive"
        done
    done
}

command=${1:-}
[ $# -gt 0 ] && shift
case "$command" in
    demo)
        if [ "${DEMO_PLATFORM:-}" = windows ]; then
            demo_windows "$@"
            exit 0
        fi
        ensure_packages
        cmake_args="$cmake_args $demo_args"
        build
        host="$(build_dir)/examples/host/directx11host"
        # The screenshot goes into the build folder unless --output says
        # otherwise, so that the checkout stays clean.
        if ! printf ' %s ' "$@" | grep -q -e ' --output[ =]'; then
            set -- --output "$(build_dir)/directx11host.png" "$@"
        fi
        # Without a display the host runs its headless script: under a private
        # Xvfb when there is one, else on Qt's offscreen platform.
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v Xvfb >/dev/null \
            && ! printf ' %s ' "$@" | grep -q -e ' --platform '; then
            QT_QPA_PLATFORM=xcb exec "$root/tools/run-under-xvfb.sh" "$host" --headless "$@"
        fi
        exec "$host" "$@"
        ;;
    test)
        run_tests
        ;;
    sanitize)
        linux_preset sanitize
        run_tests
        ;;
    bench)
        packages="$packages $bench_packages"
        ensure_packages
        cmake_args="$cmake_args -DDIRECTX11WIDGET_BUILD_TESTS=OFF"
        build
        dir=$(build_dir)
        # The offscreen figures, then the X server's: without a display under
        # a private Xvfb.
        "$dir/bench/directx11bench" --json "$dir/bench-results.json" "$@"
        set -- "$dir/bench/directx11bench_xcb" --json "$dir/bench-xcb-results.json" "$@"
        if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
            QT_QPA_PLATFORM=xcb exec "$root/tools/run-under-xvfb.sh" "$@"
        fi
        QT_QPA_PLATFORM=xcb exec "$@"
        ;;
    windows)
        prepare_windows both
        build
        exec ctest --test-dir "$(build_dir)" --output-on-failure --parallel "$jobs"
        ;;
    package)
        if [ "${1:-}" = windows ]; then
            prepare_windows both
            packages="$packages doxygen"
        else
            packages="$packages doxygen $qt5_packages $qt6_packages"
        fi
        ensure_packages
        package "${1:-linux}"
        ;;
    docs)
        packages="$packages doxygen"
        ensure_packages
        ensure_qt68
        # shellcheck disable=SC2086
        (cd "$root" && cmake --preset "$preset" -B "$(build_dir)" $cmake_args)
        exec cmake --build "$(build_dir)" --target directx11widget_docs
        ;;
    *)
        echo "usage: $0 demo|test|sanitize|bench|docs|windows|package [options]" >&2
        exit 2
        ;;
esac
