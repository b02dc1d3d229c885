# Where the build installs, relative to the install prefix, and the qmake
# of the Qt it uses, which tells Qt's own folders. Included by the top-level
# CMakeLists.txt after DirectX11WidgetNames.cmake.
#
# Qt's own folders (Designer plugins, qmake modules) are taken relative to
# Qt's prefix, as qmake -query reports them, so that an install into Qt's
# prefix puts the files where that Qt looks and another prefix gets the
# same layout. When qmake cannot run (a cross build without a host qmake),
# Qt's usual layout stands in.
include(GNUInstallDirs)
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
