#!/bin/sh
# Cross-builds Qt for 64-bit Windows from Debian's source packages, once,
# into a cache folder outside the checkout, and prints the Qt prefix as the
# last line on standard output (all progress goes to standard error):
#
#   tools/build-qt-windows.sh [5|6]     Qt 5.15.8 (the default) or Qt 6.4.2
#
#   qt=$(tools/build-qt-windows.sh)
#   cmake -S . -B build-win \
#       -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#       -DCMAKE_PREFIX_PATH="$qt"
#
#   qt6=$(tools/build-qt-windows.sh 6)
#   cmake -S . -B build-win-qt6 -DDIRECTX11WIDGET_QT_MAJOR=6 \
#       -DCMAKE_TOOLCHAIN_FILE="$qt6/lib/cmake/Qt6/qt.toolchain.cmake"
#
# Only what the project needs is built: QtCore, QtGui, QtWidgets, QtTest,
# the entry point library (qtmain), the platform support libraries and the
# `windows` and `offscreen` platform plugins, plus the header-only
# QtUiPlugin module of qttools. Qt 5 builds its host tools (qmake, moc, uic,
# rcc) itself; Qt 6 takes them from Debian's own Qt 6 (the host Qt, which
# must be the same version as the source).
#
# Runs as root on Debian 12 and installs what it needs with apt-get.
#
# Environment:
#   DIRECTX11WIDGET_CACHE_DIR  cache folder (default
#                              ${XDG_CACHE_HOME:-$HOME/.cache}/directx11widget)
#   JOBS                       parallel build jobs (default: nproc)
#   TMPDIR                     where the temporary work folder goes (default /tmp)
set -eu

major=${1:-5}
case $major in
    5)
        qt_version=5.15.8
        source_package=qtbase-opensource-src
        ;;
    6)
        qt_version=6.4.2
        source_package=qt6-base
        ;;
    *)
        echo "usage: build-qt-windows.sh [5|6]" >&2
        exit 2
        ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
mingw=x86_64-w64-mingw32
cache_dir=${DIRECTX11WIDGET_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/directx11widget}
prefix=$cache_dir/qt-$qt_version-mingw-w64
stamp_name=.build-qt-windows-complete
jobs=${JOBS:-$(nproc)}

# Everything but the final line goes to standard error, whatever prints it.
exec 3>&1 1>&2

log() {
    printf 'build-qt-windows: %s\n' "$*" >&2
}

# Qt's configure and build print tens of thousands of lines: each step's
# output goes into the build log in the cache folder, and only when a step
# fails is the log's end shown.
build_log=$cache_dir/qt-$qt_version-mingw-w64.build.log
quietly() {
    if ! "$@" >>"$build_log" 2>&1; then
        tail -n 60 "$build_log" >&2
        log "failed: $*"
        log "the whole output is in $build_log"
        exit 1
    fi
}

done_print_prefix() {
    printf '%s\n' "$prefix" >&3
    exit 0
}

if [ -f "$prefix/$stamp_name" ]; then
    done_print_prefix
fi

mkdir -p "$cache_dir"
# One build at a time per cache folder: a second caller waits here, then
# finds the finished prefix.
exec 9>"$cache_dir/.qt-$qt_version-mingw-w64.lock"
flock 9
if [ -f "$prefix/$stamp_name" ]; then
    done_print_prefix
fi

started=$(date +%s)
: >"$build_log"
work=
staging=
# shellcheck disable=SC2317 # called by the EXIT trap
cleanup() {
    status=$?
    # The work folder holds the sources and build trees; the
    # staging folder an install that never became complete.
    [ -z "$work" ] || rm -rf "$work"
    [ -z "$staging" ] || rm -rf "$staging"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [ -e "$prefix" ]; then
    log "removing $prefix: it has no $stamp_name, so its build never finished"
    rm -rf "$prefix"
fi

# --- Packages ---------------------------------------------------------------

export DEBIAN_FRONTEND=noninteractive
apt_updated=no
apt_update() {
    log "apt-get update"
    apt-get update -q </dev/null
    apt_updated=yes
}

# dpkg-dev (dpkg-source) and xz-utils unpack the source packages; flock
# comes from util-linux, which every Debian system has. Qt 5: g++ and make
# build qmake and the host tools; perl runs configure's helpers and syncqt.
# Qt 6: CMake and Ninja build it; Debian's Qt 6 is the host Qt, whose tools
# (moc, rcc, uic in qt6-base-dev-tools, qmake in qmake6) the build and its
# users run; perl runs syncqt.
packages="dpkg-dev xz-utils
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev"
if [ "$major" = 5 ]; then
    packages="$packages g++ make perl"
else
    packages="$packages cmake ninja-build perl qt6-base-dev qt6-base-dev-tools qmake6"
fi
missing=
for p in $packages; do
    if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    apt_update
    log "installing:$missing"
    # shellcheck disable=SC2086 # one word per package
    apt-get install -y -q --no-install-recommends $missing </dev/null
fi

# --- Source packages --------------------------------------------------------

# Prints "TYPE URI SUITE SIGNED-BY COMPONENTS..." for every enabled entry of
# apt's sources, one-line (.list) and deb822 (.sources) formats alike.
list_apt_entries() {
    set --
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && set -- "$@" "$f"
    done
    [ $# -gt 0 ] || return 0
    awk '
        function flush(   nt, nu, ns, i, j, k, t, u, s) {
            if (enabled && types != "" && uris != "" && suites != "") {
                nt = split(types, t, " "); nu = split(uris, u, " "); ns = split(suites, s, " ")
                for (i = 1; i <= nt; i++) for (j = 1; j <= nu; j++) for (k = 1; k <= ns; k++)
                    print t[i], u[j], s[k], (signed == "" ? "-" : signed), comps
            }
            types = uris = suites = comps = signed = ""; enabled = 1
        }
        FNR == 1 { flush(); deb822 = (FILENAME ~ /\.sources$/) }
        /^[ \t]*#/ { next }
        !deb822 { sub(/#.*/, "") }
        deb822 && /^[ \t]*$/ { flush(); next }
        deb822 && /^[ \t]/ { next }
        deb822 {
            key = tolower($1); sub(/:$/, "", key); $1 = ""; val = $0
            gsub(/^[ \t]+|[ \t]+$/, "", val)
            if (key == "types") types = val
            else if (key == "uris") uris = val
            else if (key == "suites") suites = val
            else if (key == "components") comps = val
            else if (key == "signed-by") signed = val
            else if (key == "enabled") enabled = (tolower(val) != "no")
            next
        }
        $1 == "deb" || $1 == "deb-src" {
            type = $1; line = $0; sig = "-"
            if (match(line, /\[[^]]*\]/)) {
                n = split(substr(line, RSTART + 1, RLENGTH - 2), o, " ")
                line = substr(line, 1, RSTART - 1) " " substr(line, RSTART + RLENGTH)
                for (i = 1; i <= n; i++)
                    if (o[i] ~ /^signed-by=/) { sig = o[i]; sub(/^signed-by=/, "", sig) }
            }
            n = split(line, w, " "); c = ""
            for (i = 4; i <= n; i++) c = c (c == "" ? "" : " ") w[i]
            print type, w[2], w[3], sig, c
        }
        END { flush() }
    ' "$@"
}

# A deb-src entry for each of the distribution's own suites (bookworm,
# bookworm-updates, bookworm-security...) that apt uses for binaries and has
# no source entry for yet; other archives (vendor repositories) are left out.
src_list=/etc/apt/sources.list.d/directx11widget-deb-src.sources
# shellcheck disable=SC1091 # the system's file, not the project's
codename=$(. /etc/os-release && printf '%s' "${VERSION_CODENAME:-}")
entries=$(list_apt_entries)
new_entries=$(printf '%s\n' "$entries" | awk -v codename="$codename" '
    function norm(u) { sub(/\/+$/, "", u); return u }
    $1 == "deb-src" { have[norm($2) " " $3] = 1 }
    $1 == "deb" { deb[++n] = $0 }
    END {
        for (i = 1; i <= n; i++) {
            split(deb[i], f, " ")
            if (codename != "" && f[3] != codename && index(f[3], codename "-") != 1) continue
            key = norm(f[2]) " " f[3]
            if (key in have || key in printed) continue
            printed[key] = 1
            comps = deb[i]; sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ /, "", comps)
            printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n", f[2], f[3], comps
            if (f[4] != "-") printf "Signed-By: %s\n", f[4]
            printf "\n"
        }
    }')
if [ -n "$new_entries" ]; then
    log "adding deb-src entries to $src_list:"
    printf '%s\n' "$new_entries" | sed 's/^/    /' >&2
    {
        printf '# Source entries for the suites apt already uses, added by\n'
        printf '# DirectX11Widget_MD tools/build-qt-windows.sh for apt-get source.\n\n'
        [ ! -f "$src_list" ] || cat "$src_list"
        printf '%s\n' "$new_entries"
    } >"$src_list.new"
    mv "$src_list.new" "$src_list"
    apt_update
elif [ "$apt_updated" = no ] && ! apt-cache showsrc "$source_package" 2>/dev/null | grep -q '^Version:'; then
    # The source entries are there but their index was never downloaded.
    apt_update
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/build-qt-windows.XXXXXX")
# apt's download user needs to reach the folder.
chmod 755 "$work"
cd "$work"

log "apt-get source $source_package"
apt-get source -q "$source_package" </dev/null
qtbase_src=
for d in "$work/$source_package-$qt_version"*/; do
    [ -d "$d" ] && qtbase_src=${d%/}
done
if [ -z "$qtbase_src" ]; then
    log "apt-get source did not give qtbase $qt_version (got: $(ls "$work"))"
    exit 1
fi

# CROSS_COMPILE is a prefix, so the posix thread model compilers go in through
# a folder of links named like the unsuffixed tools, rather than through
# update-alternatives, which would change them for the whole machine.
make_cross_links() {
    mkdir -p "$1"
    for tool in /usr/bin/"$mingw"-*; do
        name=${tool##*/}
        case $name in
            *-posix | *-win32 | *-gcc-[0-9]* | *-g++-[0-9]*) continue ;;
        esac
        ln -sf "$tool" "$1/$name"
    done
    for name in gcc g++ c++ cpp gcc-ar gcc-nm gcc-ranlib; do
        [ -e "/usr/bin/$mingw-$name-posix" ] && ln -sf "/usr/bin/$mingw-$name-posix" "$1/$mingw-$name"
    done
    return 0
}

# Installs go below a staging folder beside the prefix (same file system), so
# that the prefix appears, complete, with one rename.
staging=$(mktemp -d "$cache_dir/.qt-$qt_version-mingw-w64.partial.XXXXXX")
# The install below the staging folder; set by build_qt5 and build_qt6, as
# are expected_files (what the project's CMake packages and the tests under
# Wine need) and uiplugin_from; build_qt6 sets host_qt.
installed=$staging$prefix
host_qt=

# Qt 5: qtbase's configure and qmake, the modules built as src/Makefile's
# sub-targets, QtUiPlugin built with the new qmake from qttools' source.
build_qt5() {
    # QtUiPlugin's two headers come from qttools' source. Should its archive
    # files not be downloadable, the same headers are taken from the Debian binary
    # package qttools5-dev of the same version: they are plain C++ headers, the
    # same for every platform.
    uiplugin_tree=$work/uiplugin-src
    log "apt-get source qttools-opensource-src"
    if (mkdir "$work/qttools" && cd "$work/qttools" && chmod 755 . &&
            apt-get source -q qttools-opensource-src </dev/null); then
        for d in "$work"/qttools/qttools-opensource-src-"$qt_version"*/; do
            [ -d "$d/src/designer/src/uiplugin" ] && uiplugin_tree=${d%/}
        done
        if [ "$uiplugin_tree" = "$work/uiplugin-src" ]; then
            log "apt-get source did not give qttools $qt_version (got: $(ls "$work/qttools"))"
            exit 1
        fi
        uiplugin_from="qttools-opensource-src $(cd "$uiplugin_tree" && dpkg-parsechangelog -SVersion)"
    else
        log "qttools-opensource-src could not be downloaded; taking the QtUiPlugin headers from qttools5-dev"
        mkdir "$work/qttools5-dev"
        (cd "$work/qttools5-dev" && chmod 755 . && apt-get download -q qttools5-dev </dev/null)
        deb=$(ls "$work"/qttools5-dev/qttools5-dev_*.deb)
        deb_version=$(dpkg-deb -f "$deb" Version)
        case $deb_version in
            "$qt_version"*) ;;
            *) log "qttools5-dev is version $deb_version, not $qt_version"; exit 1 ;;
        esac
        dpkg-deb -x "$deb" "$work/qttools5-dev/root"
        inc=$(ls -d "$work"/qttools5-dev/root/usr/include/*/qt5/QtUiPlugin)
        # The module's source folder as in qttools: its .qmake.conf, sync.profile
        # and uiplugin.pro, and the two real headers. syncqt then makes the
        # include/ folder that qttools' source archive ships.
        mkdir -p "$uiplugin_tree/src/designer/src/uiplugin"
        cp "$inc/customwidget.h" "$inc/qdesignerexportwidget.h" "$uiplugin_tree/src/designer/src/uiplugin/"
        printf 'load(qt_build_config)\nMODULE_VERSION = %s\n' "$qt_version" >"$uiplugin_tree/.qmake.conf"
        # shellcheck disable=SC2016 # $basedir is Perl's, for syncqt
        printf '%%modules = (\n    "QtUiPlugin" => "$basedir/src/designer/src/uiplugin",\n);\n' \
            >"$uiplugin_tree/sync.profile"
        cat >"$uiplugin_tree/src/designer/src/uiplugin/uiplugin.pro" <<'EOF'
TARGET = QtUiPlugin
QT = core gui widgets
CONFIG += header_module no_private_module
MODULE_CONFIG = designer_defines

HEADERS += customwidget.h \
           qdesignerexportwidget.h

# qttools' CMake tests (tests/auto/cmake) are not part of this tree.
CMAKE_MODULE_TESTS = -

load(qt_module)
EOF
        uiplugin_from="qttools5-dev $deb_version (headers)"
    fi
    # Source archives ship the forwarding headers and headers.pri that syncqt
    # makes from a git checkout; without them qmake would install no headers.
    if [ ! -f "$uiplugin_tree/include/QtUiPlugin/headers.pri" ]; then
        perl "$qtbase_src/bin/syncqt.pl" -module QtUiPlugin -version "$qt_version" \
            -outdir "$uiplugin_tree" "$uiplugin_tree"
    fi

    cross=$work/cross
    make_cross_links "$cross"

    build=$work/build-qtbase
    mkdir -p "$build"
    cd "$build"
    log "configuring qtbase"
    # -no-feature-tabletevent and -no-direct2d: Debian's source leaves out
    # wintab.h, which the windows plugin's tablet support and the direct2d
    # plugin include. Precompiled headers take about a fifth off the build's
    # processor time (2056 against 2589 s measured here), which counts on two
    # cores.
    quietly "$qtbase_src/configure" -prefix "$prefix" \
        -xplatform win32-g++ -device-option CROSS_COMPILE="$cross/$mingw-" \
        -release -shared -opensource -confirm-license \
        -no-opengl -no-dbus -no-icu \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-pcre -qt-harfbuzz \
        -no-sql-sqlite -no-sql-odbc -no-feature-tabletevent -no-direct2d \
        -pch -nomake examples -nomake tests \
        -make-tool "make -j$jobs" </dev/null

    # configure made qmake and the top-level Makefile only. src/Makefile knows
    # every module as a sub-<name> target that depends on what the module needs
    # (sub-gui on sub-corelib, sub-rcc, the bundled libpng and harfbuzz...);
    # asking for the project's modules builds them and nothing else: not network,
    # sql, xml, concurrent, printsupport or the plugins.
    log "building qtbase: host tools, QtCore, QtGui, QtWidgets, QtTest"
    mkdir -p src
    (cd src && quietly "$build/bin/qmake" -o Makefile "$qtbase_src/src/src.pro")
    modules="corelib winmain gui platformheaders platformsupport widgets testlib"
    targets=
    for m in $modules; do targets="$targets sub-$m"; done
    # shellcheck disable=SC2086
    quietly make -C src -j"$jobs" $targets

    # The two platform plugins, each from its own folder of src/plugins.
    plugins="platforms/windows platforms/offscreen"
    for p in $plugins; do
        log "building plugin $p"
        mkdir -p "src/plugins/$p"
        (cd "src/plugins/$p" && quietly "$build/bin/qmake" -o Makefile "$qtbase_src/src/plugins/$p/${p##*/}.pro")
        quietly make -C "src/plugins/$p" -j"$jobs"
    done

    log "installing into $staging"
    # mkspecs (with qconfig.pri, qmodule.pri, qdevice.pri), qmake and syncqt.
    quietly make -C "$build" INSTALL_ROOT="$staging" install_mkspecs install_syncqt \
        sub-qmake-qmake-aux-pro-install_subtargets
    targets=
    for m in $modules; do targets="$targets sub-$m-install_subtargets"; done
    # shellcheck disable=SC2086
    quietly make -C src INSTALL_ROOT="$staging" $targets
    for p in $plugins; do
        quietly make -C "src/plugins/$p" INSTALL_ROOT="$staging" install
    done

    # Built with the build tree's qmake (whose qt.conf points at the uninstalled
    # qtbase), in a folder laid out like the source so that the module's output
    # root is the build folder's root.
    log "installing QtUiPlugin from $uiplugin_from"
    ui_build=$work/build-qttools/src/designer/src/uiplugin
    mkdir -p "$ui_build"
    (cd "$ui_build" && quietly "$build/bin/qmake" -o Makefile "$uiplugin_tree/src/designer/src/uiplugin/uiplugin.pro")
    quietly make -C "$ui_build" -j"$jobs"
    quietly make -C "$ui_build" INSTALL_ROOT="$staging" install

    # The installed qdevice.pri names the temporary link folder as CROSS_COMPILE;
    # the prefix keeps its own copy of the links for qmake-based builds. The
    # bundled freetype's and libpng's module files name their static libraries in
    # the build tree; they are installed in lib/.
    make_cross_links "$installed/libexec/mingw-w64-posix"
    sed -i "s|$cross/|$prefix/libexec/mingw-w64-posix/|g" "$installed/mkspecs/qdevice.pri"
    sed -i "s|$build/lib/|\$\$[QT_INSTALL_LIBS]/|g" "$installed"/mkspecs/modules/qt_ext_*.pri
    expected_files="bin/qmake bin/moc bin/uic bin/rcc
            bin/Qt5Core.dll bin/Qt5Gui.dll bin/Qt5Widgets.dll bin/Qt5Test.dll
            lib/libqtmain.a plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll
            lib/cmake/Qt5/Qt5Config.cmake lib/cmake/Qt5Core/Qt5CoreConfig.cmake
            lib/cmake/Qt5Gui/Qt5GuiConfig.cmake lib/cmake/Qt5Widgets/Qt5WidgetsConfig.cmake
            lib/cmake/Qt5Test/Qt5TestConfig.cmake lib/cmake/Qt5UiPlugin/Qt5UiPluginConfig.cmake
            include/QtUiPlugin/QDesignerCustomWidgetInterface
            include/QtUiPlugin/QDesignerCustomWidgetCollectionInterface
            include/QtUiPlugin/customwidget.h
            mkspecs/modules/qt_lib_uiplugin.pri mkspecs/win32-g++/qmake.conf mkspecs/qconfig.pri"
}

# Qt 6: CMake and Ninja, Debian's own Qt 6 as the host Qt, QtUiPlugin's
# headers and CMake package from Debian's qt6-tools-dev.
build_qt6() {
    # The host Qt runs moc, rcc and uic for the build and qmake for the
    # prefix's users, and its CMake packages are read with the prefix's: it
    # must be the same version.
    host_qt="qt6-base-dev $(dpkg-query -W -f='${Version}' qt6-base-dev)"
    case $host_qt in
        "qt6-base-dev $qt_version"*) ;;
        *) log "the host Qt is $host_qt, not Qt $qt_version"; exit 1 ;;
    esac
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

    # QtUiPlugin is header-only, part of qttools, whose Qt 6 build is much
    # bigger than qtbase. Its headers and CMake package are taken from
    # Debian's qt6-tools-dev: plain C++ headers, the same for every
    # platform, and a package that declares an interface target only.
    log "apt-get download qt6-tools-dev"
    mkdir "$work/qt6-tools-dev"
    (cd "$work/qt6-tools-dev" && chmod 755 . && apt-get download -q qt6-tools-dev </dev/null)
    deb=$(ls "$work"/qt6-tools-dev/qt6-tools-dev_*.deb)
    dpkg-deb -x "$deb" "$work/qt6-tools-dev/root"
    ui_headers=$work/qt6-tools-dev/root/usr/include/$multiarch/qt6/QtUiPlugin
    ui_package=$work/qt6-tools-dev/root/usr/lib/$multiarch/cmake/Qt6UiPlugin
    if ! grep -q "^set(PACKAGE_VERSION \"$qt_version\")" "$ui_package/Qt6UiPluginConfigVersionImpl.cmake"; then
        log "qt6-tools-dev $(dpkg-deb -f "$deb" Version) does not hold QtUiPlugin $qt_version"
        exit 1
    fi
    uiplugin_from="qt6-tools-dev $(dpkg-deb -f "$deb" Version) (headers, CMake package)"

    # The project's own toolchain file. Qt's qt.toolchain.cmake, which its
    # users configure with, loads the file Qt was built with: the prefix
    # keeps a copy (below).
    toolchain=$work/mingw-w64-x86_64.cmake
    cp "$root/cmake/toolchains/mingw-w64-x86_64.cmake" "$toolchain"

    build=$work/build-qtbase
    mkdir -p "$build"
    cd "$build"
    log "configuring qtbase"
    # Left out, as not needed: D-Bus, ICU, OpenGL (INPUT_opengl=no; the
    # feature switch alone leaves dynamic OpenGL on), pkg-config, the
    # modules network, sql, xml, concurrent and printsupport, the image
    # format plugins, the direct2d platform plugin (direct2d1_1; the
    # windows plugin still needs direct2d itself) and the windowsvista
    # style plugin. tabletevent: Debian's source leaves out wintab.h, which
    # the windows plugin's tablet support includes. The third-party
    # libraries are Qt's bundled ones. What is built beyond the project's
    # needs, the minimal platform plugin and two small support libraries
    # (35 of 966 build steps), has no switch, and with it Qt's own install
    # runs unchanged. qmake-based users get the posix compilers through
    # CROSS_COMPILE, the prefix's folder of links.
    quietly cmake -G Ninja "$qtbase_src" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
        -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_pkg_config=OFF -DINPUT_opengl=no -DFEATURE_dbus=OFF -DFEATURE_icu=OFF \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_androiddeployqt=OFF \
        -DFEATURE_imageformatplugin=OFF -DFEATURE_direct2d1_1=OFF \
        -DFEATURE_style_windowsvista=OFF -DFEATURE_tabletevent=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_harfbuzz=OFF \
        -DQT_QMAKE_DEVICE_OPTIONS="CROSS_COMPILE=$prefix/libexec/mingw-w64-posix/$mingw-" \
        </dev/null

    log "building qtbase: QtCore, QtGui, QtWidgets, QtTest, the platform plugins"
    quietly cmake --build "$build" --parallel "$jobs"

    log "installing into $staging"
    DESTDIR=$staging quietly cmake --install "$build"

    log "installing QtUiPlugin from $uiplugin_from"
    mkdir -p "$installed/include/QtUiPlugin" "$installed/lib/cmake/Qt6UiPlugin"
    cp "$ui_headers"/* "$installed/include/QtUiPlugin/"
    cp "$ui_package"/*.cmake "$installed/lib/cmake/Qt6UiPlugin/"
    cp "$work/qt6-tools-dev/root/usr/lib/$multiarch/qt6/mkspecs/modules/qt_lib_uiplugin.pri" \
        "$installed/mkspecs/modules/"
    # Debian's layout puts the headers in include/<multiarch>/qt6 and the
    # packages in lib/<multiarch>/cmake, one folder deeper than the
    # prefix's lib/cmake: the package's paths are made the prefix's.
    (
        cd "$installed/lib/cmake/Qt6UiPlugin"
        sed -i -e "s|/usr/lib/$multiarch/cmake/Qt6UiPlugin|$prefix/lib/cmake/Qt6UiPlugin|g" \
            -e "s|PACKAGE_PREFIX_DIR \"/usr\"|PACKAGE_PREFIX_DIR \"$prefix\"|" \
            -e 's|/\.\./\.\./\.\./\.\./"|/../../../"|' \
            -e "s|/include/$multiarch/qt6|/include|g" ./*.cmake
        # One step up fewer from the package's folder to the prefix.
        for f in Qt6UiPluginTargets.cmake Qt6UiPluginVersionlessTargets.cmake; do
            awk '/^get_filename_component\(_IMPORT_PREFIX "\$\{_IMPORT_PREFIX\}" PATH\)$/ && !dropped { dropped = 1; next } { print }' \
                "$f" >"$f.new"
            mv "$f.new" "$f"
        done
        if grep -n -e "$multiarch" -e '"/usr"' ./*.cmake >&2; then
            log "the lines above still name Debian's own Qt"
            exit 1
        fi
    )

    # qt.toolchain.cmake names the toolchain file Qt was built with, in the
    # work folder: it loads the prefix's copy instead.
    cp "$toolchain" "$installed/lib/cmake/Qt6/mingw-w64-x86_64.cmake"
    sed -i "s|\"$toolchain\"|\"\${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake\"|" \
        "$installed/lib/cmake/Qt6/qt.toolchain.cmake"
    make_cross_links "$installed/libexec/mingw-w64-posix"
    # The bundled freetype's and libpng's module files name their headers
    # in the source tree; Qt installs no headers of them, and only qmake
    # builds of Qt's own modules read them.
    sed -i "s|^\(QMAKE_INCDIR_[A-Z]*\) = $qtbase_src/.*|\1 =|" "$installed"/mkspecs/modules/qt_ext_*.pri
    expected_files="bin/qmake bin/target_qt.conf
        bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Test.dll
        lib/libQt6EntryPoint.a plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll
        lib/cmake/Qt6/Qt6Config.cmake lib/cmake/Qt6/qt.toolchain.cmake
        lib/cmake/Qt6/mingw-w64-x86_64.cmake lib/cmake/Qt6Core/Qt6CoreConfig.cmake
        lib/cmake/Qt6Gui/Qt6GuiConfig.cmake lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake
        lib/cmake/Qt6Test/Qt6TestConfig.cmake lib/cmake/Qt6UiPlugin/Qt6UiPluginConfig.cmake
        include/QtUiPlugin/QDesignerCustomWidgetInterface
        include/QtUiPlugin/QDesignerCustomWidgetCollectionInterface
        include/QtUiPlugin/customwidget.h
        mkspecs/modules/qt_lib_uiplugin.pri mkspecs/win32-g++/qmake.conf mkspecs/qconfig.pri
        mkspecs/qdevice.pri"
}

if [ "$major" = 5 ]; then
    build_qt5
else
    build_qt6
fi

for f in $expected_files; do
    if [ ! -f "$installed/$f" ]; then
        log "the install has no $f"
        exit 1
    fi
done
# Nothing else may point into the work folder, which is removed below; the
# .prl files' QMAKE_PRL_BUILD_DIR line names the build folder in every Qt
# install and only matters inside that build.
if grep -rIn "$work" "$installed" | grep -v '\.prl:1:QMAKE_PRL_BUILD_DIR = ' >&2; then
    log "the lines above still refer to the temporary folder $work"
    exit 1
fi

{
    printf 'Qt %s for Windows (mingw-w64, posix threads), built by build-qt-windows.sh\n' "$qt_version"
    printf 'qtbase: %s\n' "$(cd "$qtbase_src" && dpkg-parsechangelog -SVersion)"
    printf 'QtUiPlugin: %s\n' "$uiplugin_from"
    [ -z "$host_qt" ] || printf 'host Qt: %s\n' "$host_qt"
    printf 'compiler: %s\n' "$("$mingw-g++-posix" --version | sed -n 1p)"
    printf 'built: %s in %s s with %s jobs\n' "$(date -u +%Y-%m-%dT%H:%M:%SZ)" "$(($(date +%s) - started))" "$jobs"
} >"$installed/$stamp_name"
mv "$installed" "$prefix"
log "Qt $qt_version for Windows is in $prefix ($(($(date +%s) - started)) s)"
done_print_prefix
