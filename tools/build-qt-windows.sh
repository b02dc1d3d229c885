#!/bin/sh
# Builds Qt for 64-bit Windows (cross-built with mingw-w64) from Debian's
# source packages, once, into a cache folder outside the checkout, and prints
# the Qt prefix as the last line on standard output (all progress goes to
# standard error):
#
#   tools/build-qt-windows.sh [5|6|host]
#       5     Qt 5.15.8 for Windows (the default), from Debian 12's qtbase
#       6     Qt 6.8.2 for Windows, from Debian 13's qt6-base and qt6-tools
#       host  Qt 6.8.2 for Linux, from the same sources: the host Qt whose
#             tools the Qt 6 cross build and its users run (6 builds it
#             first), and the Qt 6.8 the Linux tests run against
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
# `windows` and `offscreen` platform plugins (the host Qt: `xcb`,
# `offscreen` and `minimal`), plus the header-only QtUiPlugin module of
# qttools. Qt 5 builds its host tools (qmake, moc, uic, rcc) itself.
#
# Runs as root on Debian 12 and installs what it needs with apt-get. Qt 6's
# sources come from Debian 13 through a private apt configuration in the
# cache folder, which leaves the system's sources alone; everything is built
# with Debian 12's compilers.
#
# Environment:
#   DIRECTX11WIDGET_CACHE_DIR  cache folder (default
#                              ${XDG_CACHE_HOME:-$HOME/.cache}/directx11widget)
#   JOBS                       parallel build jobs (default: nproc)
#   TMPDIR                     where the temporary work folder goes (default /tmp)
set -eu

target=${1:-5}
case $target in
    5)
        qt_version=5.15.8
        platform="mingw-w64"
        ;;
    6)
        qt_version=6.8.2
        platform="mingw-w64"
        ;;
    host)
        qt_version=6.8.2
        platform=linux
        ;;
    *)
        echo "usage: build-qt-windows.sh [5|6|host]" >&2
        exit 2
        ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
mingw=x86_64-w64-mingw32
cache_dir=${DIRECTX11WIDGET_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/directx11widget}
name=qt-$qt_version-$platform
prefix=$cache_dir/$name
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
build_log=$cache_dir/$name.build.log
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

# Qt 6 cross builds run the tools of a host Qt of the same version: the
# host Qt is built first, or found in the cache folder.
host_qt=
if [ "$target" = 6 ]; then
    host_qt=$(sh "$root/tools/build-qt-windows.sh" host)
fi

mkdir -p "$cache_dir"
# One build at a time per cache folder: a second caller waits here, then
# finds the finished prefix.
exec 9>"$cache_dir/.$name.lock"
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
# Qt 6: CMake and Ninja build it; the host Qt's xcb platform plugin needs
# the X libraries' headers, its font database fontconfig.
packages="dpkg-dev xz-utils"
mingw_packages="g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev"
case $target in
    5) packages="$packages $mingw_packages g++ make perl" ;;
    6) packages="$packages $mingw_packages cmake ninja-build perl" ;;
    host)
        packages="$packages g++ cmake ninja-build perl libfontconfig-dev libfreetype-dev
            libx11-dev libx11-xcb-dev libxkbcommon-dev libxkbcommon-x11-dev libxcb1-dev
            libxcb-cursor-dev libxcb-icccm4-dev libxcb-image0-dev libxcb-keysyms1-dev
            libxcb-randr0-dev libxcb-render-util0-dev libxcb-shape0-dev libxcb-shm0-dev
            libxcb-sync-dev libxcb-util-dev libxcb-xfixes0-dev libxcb-xinerama0-dev
            libxcb-xinput-dev libxcb-xkb-dev"
        ;;
esac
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

# shellcheck disable=SC1091 # the system's file, not the project's
codename=$(. /etc/os-release && printf '%s' "${VERSION_CODENAME:-}")
entries=$(list_apt_entries)

# Qt 5: qtbase's source from the distribution's own suites. A deb-src entry
# for each of them (bookworm, bookworm-updates, bookworm-security...) that
# apt uses for binaries and has no source entry for yet; other archives
# (vendor repositories) are left out.
qt5_source() {
    src_list=/etc/apt/sources.list.d/directx11widget-deb-src.sources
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
    elif [ "$apt_updated" = no ] && ! apt-cache showsrc qtbase-opensource-src 2>/dev/null | grep -q '^Version:'; then
        # The source entries are there but their index was never downloaded.
        apt_update
    fi
    cd "$work"
    log "apt-get source qtbase-opensource-src"
    apt-get source -q qtbase-opensource-src </dev/null
    for d in "$work/qtbase-opensource-src-$qt_version"*/; do
        [ -d "$d" ] && qtbase_src=${d%/}
    done
    if [ -z "$qtbase_src" ]; then
        log "apt-get source did not give qtbase $qt_version (got: $(ls "$work"))"
        exit 1
    fi
}

# Qt 6: Debian 12 has Qt 6.4.2 only; Debian 13 (trixie) has 6.8.2's sources.
# They are read through a private apt configuration in the work folder,
# with the archive of the system's own entries and Debian's archive keyring,
# so that the system's sources and package lists stay as they are, and
# downloaded once into the cache folder. dpkg-source checks them against their .dsc files,
# which apt checked against the archive's signed index, and unpacks them
# with Debian's patches applied.
qt6_sources() {
    sources=$cache_dir/debian-trixie-sources
    if ! ls "$sources"/qt6-base_"$qt_version"*.dsc "$sources"/qt6-tools_"$qt_version"*.dsc \
            >/dev/null 2>&1; then
        archive=$(printf '%s\n' "$entries" |
            awk -v codename="$codename" '$1 == "deb" && $3 == codename { print $2; exit }')
        if [ -z "$archive" ]; then
            log "apt's sources name no archive for $codename, whose trixie suite would have Qt $qt_version"
            exit 1
        fi
        apt_dir=$work/apt
        mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$work/download"
        printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s trixie main\n' \
            "$archive" >"$apt_dir/sources.list"
        set -- -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
            -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
        log "apt-get update (trixie's sources, private configuration)"
        apt-get "$@" update -q </dev/null
        log "apt-get source --download-only qt6-base qt6-tools"
        (cd "$work/download" && apt-get "$@" source -q --download-only qt6-base qt6-tools </dev/null)
        if ! ls "$work"/download/qt6-base_"$qt_version"*.dsc "$work"/download/qt6-tools_"$qt_version"*.dsc \
                >/dev/null 2>&1; then
            log "trixie's qt6-base and qt6-tools are not Qt $qt_version (got: $(ls "$work/download"))"
            exit 1
        fi
        rm -rf "$sources.new"
        cp -r "$work/download" "$sources.new"
        rm -rf "$sources"
        mv "$sources.new" "$sources"
    fi
    for package in qt6-base qt6-tools; do
        log "unpacking $package"
        quietly dpkg-source -x "$(ls "$sources"/"$package"_"$qt_version"*.dsc)" "$work/$package"
    done
    qtbase_src=$work/qt6-base
    qttools_src=$work/qt6-tools
}

work=$(mktemp -d "${TMPDIR:-/tmp}/build-qt-windows.XXXXXX")
# apt's download user needs to reach the folder.
chmod 755 "$work"
qtbase_src=
qttools_src=
if [ "$target" = 5 ]; then
    qt5_source
else
    qt6_sources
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
staging=$(mktemp -d "$cache_dir/.$name.partial.XXXXXX")
# The install below the staging folder; each build sets expected_files (what
# the project's CMake packages and its tests need) and uiplugin_from.
installed=$staging$prefix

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

# The options of every Qt 6 build. Left out, as not needed: D-Bus, ICU,
# OpenGL (INPUT_opengl=no; the feature switch alone leaves dynamic OpenGL
# on), Vulkan, the modules network, sql, xml, concurrent and printsupport,
# the image format plugins, and the software bill of materials (which
# names the build folders). What is built beyond the project's needs (the
# minimal platform plugin, small support libraries) has no switch, and with
# it Qt's own install runs unchanged.
qt6_common_options="-DCMAKE_INSTALL_PREFIX=$prefix -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_GENERATE_SBOM=OFF
    -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_androiddeployqt=OFF
    -DFEATURE_imageformatplugin=OFF"

# build_qt6_uiplugin CMAKE_OPTIONS...: QtUiPlugin, header-only, from
# qttools, whose tools are all left out (with them the small QtUiTools
# library, which needs no tool, is built), against the staged qtbase.
# Debian 12's clang CMake files are broken, and no tool here needs clang.
build_qt6_uiplugin() {
    mkdir -p "$work/build-qttools"
    cd "$work/build-qttools"
    log "configuring qttools for QtUiPlugin"
    # shellcheck disable=SC2086 # one word an option
    quietly cmake -G Ninja "$qttools_src" $qt6_common_options "$@" \
        -DFEATURE_assistant=OFF -DFEATURE_designer=OFF -DFEATURE_linguist=OFF \
        -DFEATURE_pixeltool=OFF -DFEATURE_distancefieldgenerator=OFF -DFEATURE_kmap2qmap=OFF \
        -DFEATURE_qdoc=OFF -DFEATURE_clang=OFF -DFEATURE_clangcpp=OFF -DFEATURE_qdbus=OFF \
        -DFEATURE_qev=OFF -DFEATURE_qtattributionsscanner=OFF -DFEATURE_qtdiag=OFF \
        -DFEATURE_qtplugininfo=OFF \
        -DCMAKE_DISABLE_FIND_PACKAGE_WrapLibClang=ON -DCMAKE_DISABLE_FIND_PACKAGE_Clang=ON \
        </dev/null
    quietly cmake --build . --parallel "$jobs"
    DESTDIR=$staging quietly cmake --install .
    uiplugin_from="qt6-tools $(cd "$qttools_src" && dpkg-parsechangelog -SVersion)"
}

# The host Qt: qtbase for Linux with its tools (moc, rcc, uic, qmake,
# syncqt...), the xcb, offscreen and minimal platform plugins, and
# QtUiPlugin.
build_qt6_host() {
    mkdir -p "$work/build-qtbase"
    cd "$work/build-qtbase"
    log "configuring qtbase"
    # shellcheck disable=SC2086 # one word an option
    quietly cmake -G Ninja "$qtbase_src" $qt6_common_options \
        -DFEATURE_xcb=ON -DFEATURE_fontconfig=ON -DFEATURE_glib=OFF \
        </dev/null
    log "building qtbase: the tools, QtCore, QtGui, QtWidgets, QtTest, the platform plugins"
    quietly cmake --build . --parallel "$jobs"
    log "installing into $staging"
    DESTDIR=$staging quietly cmake --install .
    build_qt6_uiplugin -DCMAKE_PREFIX_PATH="$installed"
    expected_files="bin/qmake libexec/moc libexec/rcc libexec/uic
        lib/libQt6Core.so.6 lib/libQt6Gui.so.6 lib/libQt6Widgets.so.6 lib/libQt6Test.so.6
        plugins/platforms/libqxcb.so plugins/platforms/libqoffscreen.so
        plugins/platforms/libqminimal.so
        lib/cmake/Qt6/Qt6Config.cmake lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake
        lib/cmake/Qt6Test/Qt6TestConfig.cmake lib/cmake/Qt6UiPlugin/Qt6UiPluginConfig.cmake
        lib/pkgconfig/Qt6Widgets.pc
        include/QtUiPlugin/QDesignerCustomWidgetInterface include/QtUiPlugin/customwidget.h
        mkspecs/modules/qt_lib_uiplugin.pri mkspecs/qconfig.pri"
}

# Qt 6 for Windows, with the host Qt's tools.
build_qt6_windows() {
    # The project's own toolchain file. Qt's qt.toolchain.cmake, which its
    # users configure with, loads the file Qt was built with: the prefix
    # keeps a copy (below).
    toolchain=$work/mingw-w64-x86_64.cmake
    cp "$root/cmake/toolchains/mingw-w64-x86_64.cmake" "$toolchain"

    mkdir -p "$work/build-qtbase"
    cd "$work/build-qtbase"
    log "configuring qtbase"
    # Also left out: pkg-config, the direct2d platform plugin (direct2d1_1;
    # the windows plugin still needs direct2d itself) and the modern
    # windows style plugin; tabletevent, since Debian's source leaves out
    # wintab.h, which the windows plugin's tablet support includes. With
    # Debian 12's mingw-w64 (gcc 12, mingw-w64 10): stack clash protection
    # makes gcc fail (an internal compiler error in
    # i386_pe_seh_unwind_emit), mingw-w64 10 has no __stack_chk_fail for the
    # stack protector, and its UI Automation headers are too incomplete for
    # accessibility. The third-party libraries are Qt's bundled ones.
    # qmake-based users get the posix compilers through CROSS_COMPILE, the
    # prefix's folder of links.
    # shellcheck disable=SC2086 # one word an option
    quietly cmake -G Ninja "$qtbase_src" $qt6_common_options \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH="$host_qt" \
        -DFEATURE_pkg_config=OFF \
        -DFEATURE_direct2d1_1=OFF -DFEATURE_style_windowsvista=OFF -DFEATURE_tabletevent=OFF \
        -DFEATURE_stack_clash_protection=OFF -DFEATURE_stack_protector=OFF \
        -DFEATURE_accessibility=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_harfbuzz=OFF \
        -DQT_QMAKE_DEVICE_OPTIONS="CROSS_COMPILE=$prefix/libexec/mingw-w64-posix/$mingw-" \
        </dev/null
    log "building qtbase: QtCore, QtGui, QtWidgets, QtTest, the platform plugins"
    quietly cmake --build . --parallel "$jobs"
    log "installing into $staging"
    DESTDIR=$staging quietly cmake --install .
    build_qt6_uiplugin -DCMAKE_TOOLCHAIN_FILE="$installed/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_HOST_PATH="$host_qt"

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

case $target in
    5) build_qt5 ;;
    6) build_qt6_windows ;;
    host) build_qt6_host ;;
esac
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

if [ "$target" = host ]; then
    built_for="Linux (g++)"
    compiler=$(g++ --version | sed -n 1p)
else
    built_for="Windows (mingw-w64, posix threads)"
    compiler=$("$mingw-g++-posix" --version | sed -n 1p)
fi
{
    printf 'Qt %s for %s, built by build-qt-windows.sh\n' "$qt_version" "$built_for"
    printf 'qtbase: %s\n' "$(cd "$qtbase_src" && dpkg-parsechangelog -SVersion)"
    printf 'QtUiPlugin: %s\n' "$uiplugin_from"
    [ -z "$host_qt" ] || printf 'host Qt: %s\n' "$host_qt"
    printf 'compiler: %s\n' "$compiler"
    printf 'built: %s in %s s with %s jobs\n' "$(date -u +%Y-%m-%dT%H:%M:%SZ)" "$(($(date +%s) - started))" "$jobs"
} >"$installed/$stamp_name"
mv "$installed" "$prefix"
log "Qt $qt_version for $built_for is in $prefix ($(($(date +%s) - started)) s)"
done_print_prefix
