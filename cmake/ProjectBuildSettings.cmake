# The build settings that every target of the project shares, in one place:
# the language standard, hidden symbols, the DLL C runtime, moc, compiler
# warnings (errors with DIRECTX11WIDGET_WARNINGS_AS_ERRORS) and, with
# DIRECTX11WIDGET_SANITIZE, AddressSanitizer with leak checking and
# UndefinedBehaviorSanitizer. Each target applies them with
# directx11widget_apply_build_settings(target).
set(DIRECTX11WIDGET_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

function(directx11widget_apply_build_settings target)
    target_compile_features(${target} PRIVATE cxx_std_17)
    set_target_properties(${target} PROPERTIES
        AUTOMOC ON
        CXX_EXTENSIONS OFF
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        # Linked against the DLL C runtime (/MD, /MDd in Debug builds), as
        # the library's name says and as Qt's own DLLs are.
        MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>DLL")
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    endif()
    if(DIRECTX11WIDGET_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror>)
    endif()
    if(DIRECTX11WIDGET_SANITIZE)
        target_compile_options(${target} PRIVATE ${DIRECTX11WIDGET_SANITIZER_FLAGS})
        target_link_options(${target} PRIVATE ${DIRECTX11WIDGET_SANITIZER_FLAGS})
    endif()
endfunction()

# The names that hosts see. The Qt 5 build keeps the library's own names; the
# Qt 6 build carries the suffix _Qt6 alike in each of them: the library file
# (libDirectX11Widget_MD_Qt6.so, DirectX11Widget_MD_Qt6.dll), the CMake
# package and its target (DirectX11Widget_MD_Qt6::DirectX11Widget_MD_Qt6),
# the pkg-config name and the include folder, so that both builds install
# into one prefix side by side. The qmake module is directx11widget in both.
# Its file and the Designer module carry the suffix in lower case
# (qt_lib_directx11widget_qt6.pri, directx11widgetplugin_qt6.dll): where
# each Qt's mkspecs and plugins lie in its own prefix (on Windows), the two
# Qts' module folders and Designer plugin folders under another prefix are
# one folder each. qmake reads every qt_*.pri file of a module folder and
# Designer every module of a plugin folder, whatever their names. The CMake
# target DirectX11Widget::Widget is one name in both too: both packages
# define it beside their own, so that a host that builds with either Qt
# links one name.
if(DIRECTX11WIDGET_QT_MAJOR STREQUAL "5")
    set(DIRECTX11WIDGET_NAME_SUFFIX "")
    set(DIRECTX11WIDGET_OTHER_QT_NAME_SUFFIX _Qt6)
else()
    set(DIRECTX11WIDGET_NAME_SUFFIX _Qt${DIRECTX11WIDGET_QT_MAJOR})
    set(DIRECTX11WIDGET_OTHER_QT_NAME_SUFFIX "")
endif()
set(DIRECTX11WIDGET_NAME DirectX11Widget_MD${DIRECTX11WIDGET_NAME_SUFFIX})
set(DIRECTX11WIDGET_OTHER_QT_NAME DirectX11Widget_MD${DIRECTX11WIDGET_OTHER_QT_NAME_SUFFIX})
set(DIRECTX11WIDGET_QMAKE_MODULE directx11widget)
set(DIRECTX11WIDGET_VERSIONLESS_TARGET DirectX11Widget::Widget)
string(TOLOWER qt_lib_${DIRECTX11WIDGET_QMAKE_MODULE}${DIRECTX11WIDGET_NAME_SUFFIX}.pri
    DIRECTX11WIDGET_QMAKE_MODULE_FILE)
string(TOLOWER directx11widgetplugin${DIRECTX11WIDGET_NAME_SUFFIX}
    DIRECTX11WIDGET_DESIGNER_MODULE_NAME)
set(DIRECTX11WIDGET_QT_VERSION ${${DIRECTX11WIDGET_QT}Core_VERSION})
# The version of the library's binary interface, the shared object's
# SONAME: raised when that interface changes, not with the project's version.
set(DIRECTX11WIDGET_SOVERSION 1)

# Where the build installs, relative to the install prefix. Qt's own folders
# (Designer plugins, qmake modules) are taken relative to Qt's prefix, as
# qmake -query reports them, so that an install into Qt's prefix puts the
# files where that Qt looks and another prefix gets the same layout. When
# qmake cannot run (a cross build without a host qmake), Qt's usual layout
# stands in.
set(DIRECTX11WIDGET_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/${DIRECTX11WIDGET_NAME})
set(DIRECTX11WIDGET_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/${DIRECTX11WIDGET_NAME})
set(DIRECTX11WIDGET_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# The API documentation goes into CMAKE_INSTALL_DOCDIR, whose default names
# the project (share/doc/DirectX11Widget_MD); the Qt 6 build's default names
# its own package instead (share/doc/DirectX11Widget_MD_Qt6), so that both
# builds install into one prefix side by side.
set(DIRECTX11WIDGET_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
if(DIRECTX11WIDGET_INSTALL_DOCDIR STREQUAL "${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME}")
    set(DIRECTX11WIDGET_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${DIRECTX11WIDGET_NAME})
endif()

# Qt 6's own qmake is in its bin folder, where Qt's CMake test macros look
# for it; Debian's Qt6::qmake is a wrapper for cross builds whose uic path is
# wrong for native ones. A Qt 6 cross-built for another system has there a
# script for the build machine that runs the host Qt's qmake with the
# target's settings (Qt6::qmake is then the host Qt's own).
get_target_property(DIRECTX11WIDGET_QMAKE_LOCATION ${DIRECTX11WIDGET_QT}::qmake LOCATION)
if(CMAKE_HOST_WIN32)
    set(qmake_name qmake.exe)
else()
    set(qmake_name qmake)
endif()
if(DIRECTX11WIDGET_QT_MAJOR STREQUAL "6"
        AND EXISTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/${qmake_name})
    set(DIRECTX11WIDGET_QMAKE_LOCATION ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}/${qmake_name})
endif()
set(DIRECTX11WIDGET_QMAKE_EXECUTABLE ${DIRECTX11WIDGET_QMAKE_LOCATION} CACHE INTERNAL
    "The qmake of the Qt this build uses")

# directx11widget_qt_folder(VARIABLE PREFIX_PROPERTY PROPERTY FALLBACK)
# Sets VARIABLE to qmake's PROPERTY relative to its PREFIX_PROPERTY, or to
# FALLBACK when qmake cannot tell.
function(directx11widget_qt_folder variable prefix_property property fallback)
    execute_process(COMMAND ${DIRECTX11WIDGET_QMAKE_EXECUTABLE} -query ${prefix_property}
        RESULT_VARIABLE prefix_result OUTPUT_VARIABLE prefix
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${DIRECTX11WIDGET_QMAKE_EXECUTABLE} -query ${property}
        RESULT_VARIABLE folder_result OUTPUT_VARIABLE folder
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(prefix_result EQUAL 0 AND folder_result EQUAL 0 AND IS_ABSOLUTE "${prefix}"
            AND IS_ABSOLUTE "${folder}")
        file(RELATIVE_PATH folder ${prefix} ${folder})
        if(folder STREQUAL "")
            set(folder .)
        endif()
    else()
        set(folder ${fallback})
    endif()
    set(${variable} ${folder} PARENT_SCOPE)
endfunction()

if(DIRECTX11WIDGET_QT_MAJOR STREQUAL "6")
    set(qt_plugins_fallback ${QT6_INSTALL_PLUGINS})
    set(qt_archdata_fallback ${QT6_INSTALL_ARCHDATA})
elseif(WIN32)
    set(qt_plugins_fallback plugins)
    set(qt_archdata_fallback .)
else()
    set(qt_plugins_fallback ${CMAKE_INSTALL_LIBDIR}/qt5/plugins)
    set(qt_archdata_fallback ${CMAKE_INSTALL_LIBDIR}/qt5)
endif()
directx11widget_qt_folder(qt_plugins QT_INSTALL_PREFIX QT_INSTALL_PLUGINS ${qt_plugins_fallback})
# A cross-built Qt 6 keeps the target's mkspecs in its own prefix, which its
# qmake reports as QT_HOST_DATA, while QT_HOST_PREFIX is the host Qt's (for
# a cross-built Qt 5 both prefixes are its own).
if(CMAKE_CROSSCOMPILING)
    set(qt_archdata_prefix QT_INSTALL_PREFIX)
else()
    set(qt_archdata_prefix QT_HOST_PREFIX)
endif()
directx11widget_qt_folder(qt_archdata ${qt_archdata_prefix} QT_HOST_DATA ${qt_archdata_fallback})

set(DIRECTX11WIDGET_DESIGNER_PLUGIN_DIR "${qt_plugins}/designer" CACHE STRING
    "Where the Designer plugin is installed, relative to the install prefix or absolute")
# qmake reads module files from Qt's own mkspecs/modules folder and from
# mkspecs/modules under each folder of the QMAKEPATH environment variable.
set(DIRECTX11WIDGET_QMAKE_MODULE_DIR "${qt_archdata}/mkspecs/modules" CACHE STRING
    "Where the qmake module file ${DIRECTX11WIDGET_QMAKE_MODULE_FILE} is installed, relative to the install prefix or absolute")

# Windows builds tell Debug and Release files apart by a "d" at the end of
# the name, as Qt's own do (Qt5Cored.dll): DirectX11Widget_MDd.dll and its
# import library, the Designer module directx11widgetplugind.dll, and the
# pkg-config file DirectX11Widget_MDd.pc, so that both configurations build
# and install side by side. qmake adds the same "d" itself when it links a
# module in a debug build.
if(WIN32)
    set(DIRECTX11WIDGET_DEBUG_POSTFIX d)
else()
    set(DIRECTX11WIDGET_DEBUG_POSTFIX "")
endif()

# A Windows build made on Linux runs its programs under Wine: CTest starts
# each test through tools/run-under-wine.sh (the cross-compiling emulator),
# which finds Qt's DLLs and plugins, the mingw-w64 run-time DLLs and the
# library's DLL (in src/) on the paths given here.
if(WIN32 AND CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    directx11widget_qt_folder(qt_bins QT_INSTALL_PREFIX QT_INSTALL_BINS bin)
    directx11widget_qt_folder(qt_plugin_folder QT_INSTALL_PREFIX QT_INSTALL_PLUGINS plugins)
    execute_process(COMMAND ${DIRECTX11WIDGET_QMAKE_EXECUTABLE} -query QT_INSTALL_PREFIX
        OUTPUT_VARIABLE qt_prefix OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT IS_ABSOLUTE "${qt_prefix}")
        get_filename_component(qt_prefix "${${DIRECTX11WIDGET_QT}Core_DIR}/../../.." ABSOLUTE)
    endif()
    # The compiler's own run-time DLLs (libstdc++, libgcc, winpthread).
    set(wine_runtime_folders "")
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE dll_file OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(IS_ABSOLUTE "${dll_file}" AND EXISTS "${dll_file}")
            get_filename_component(dll_folder "${dll_file}" DIRECTORY)
            get_filename_component(dll_folder "${dll_folder}" REALPATH)
            list(APPEND wine_runtime_folders ${dll_folder})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES wine_runtime_folders)
    set(wine_dll_folders ${qt_prefix}/${qt_bins} ${wine_runtime_folders})
    set(wine_qt_plugins ${qt_prefix}/${qt_plugin_folder})
    # Qt's prefix and the compiler's DLL folders, also for the package
    # tests, which build hosts against this Qt (and another Qt for Windows)
    # and run them with the library from an install.
    set(DIRECTX11WIDGET_WINE_QT_PREFIX ${qt_prefix})
    set(DIRECTX11WIDGET_WINE_RUNTIME_FOLDERS ${wine_runtime_folders})
    set(DIRECTX11WIDGET_WINE_RUNNER_SCRIPT ${PROJECT_SOURCE_DIR}/tools/run-under-wine.sh)
    set(CMAKE_CROSSCOMPILING_EMULATOR sh ${DIRECTX11WIDGET_WINE_RUNNER_SCRIPT})
    foreach(folder IN LISTS wine_dll_folders ITEMS ${PROJECT_BINARY_DIR}/src)
        list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --path ${folder})
    endforeach()
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --plugins ${wine_qt_plugins} --)
    # The same runner for running the build's programs by hand:
    #   sh build-windows/run-under-wine.sh PROGRAM.exe [ARGUMENTS...]
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" runner_words)
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/run-under-wine.sh
        CONTENT "#!/bin/sh\nexec \"${runner_words}\" \"$@\"\n")
endif()
