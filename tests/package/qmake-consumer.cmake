# Builds the qmake host in tests/form-consumer (QT += directx11widget, a
# Designer form in FORMS) with Qt QT_MAJOR's qmake against the prefix that
# holds both builds, found through QMAKEPATH, and runs it. Then checks that
# this qmake, pointed at the other Qt's module file, stops with a message
# naming both Qt majors, and that it takes its own module when QMAKEPATH
# names both folders, in either order, and that a module file of a later
# Qt than this qmake's stops it, as an MSVC kit's qmake is stopped (on
# Windows too). On Windows (a build made on Linux)
# the host is built with the cross-built Qt's qmake and runs under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)
include(${PREFIX_FACTS})
package_other_major(other ${QT_MAJOR})

# QMAKEPATH names the folder above mkspecs/modules.
foreach(major 5 6)
    string(REGEX REPLACE "/?mkspecs/modules$" "" folder "${QMAKE_MODULE_DIR_${major}}")
    set(qmakepath_${major} ${PREFIX}/${folder})
endforeach()

set(qmake ${QMAKE_${QT_MAJOR}})
package_qmake_host(${QT_MAJOR} ${qmake} ${qmakepath_${QT_MAJOR}})
set(project ${TESTS_SOURCE_DIR}/form-consumer/form-consumer.pro)

# A kit of the MSVC family, this qmake with Qt's win32-msvc mkspec, stops a
# project that uses the module, which mingw-w64 or GCC built, with a warning
# that says what to do. qmake asks the compiler for its version and folders
# once and keeps them in the build folder's .qmake.stash, written here as
# an MSVC 2019 would answer, so that qmake goes on without one.
set(msvc_kit ${WORK_DIR}/qmake-msvc-qt${QT_MAJOR})
file(REMOVE_RECURSE ${msvc_kit})
file(WRITE ${msvc_kit}/.qmake.stash
    "QMAKE_CXX.QMAKE_MSC_VER = 1929\n"
    "QMAKE_CXX.QMAKE_MSC_FULL_VER = 192930133\n"
    "QMAKE_CXX.COMPILER_MACROS = QMAKE_MSC_VER QMAKE_MSC_FULL_VER\n"
    "QMAKE_CXX.INCDIRS = C:/msvc/include\n"
    "QMAKE_CXX.LIBDIRS = C:/msvc/lib\n")
package_library_name(name ${QT_MAJOR})
package_expect_failure(NAME "Qt ${QT_MAJOR}'s qmake with an MSVC kit's mkspec"
    EXPECT "${name} [0-9.]+ was built with [^,]*GCC [0-9.]+, but this qmake's kit builds with msvc"
        "build it from its source with this kit's toolchain \\(for MSVC the windows-msvc preset"
        "Unknown module\\(s\\) in QT: directx11widget_is_built_with_(MinGW|GCC)_not_msvc"
    COMMAND ${CMAKE_COMMAND} -E env QMAKEPATH=${qmakepath_${QT_MAJOR}} QMAKESPEC=win32-msvc
        ${qmake} ${project}
    WORKING_DIRECTORY ${msvc_kit})

# There is no Qt of the other major for Windows here, so the checks against
# its module file below are Linux's.
if(PACKAGE_WINDOWS)
    return()
endif()

set(probe ${WORK_DIR}/qmake-probe-qt${QT_MAJOR})
file(REMOVE_RECURSE ${probe})
file(MAKE_DIRECTORY ${probe})
package_expect_failure(NAME "Qt ${QT_MAJOR}'s qmake with the Qt ${other} module file"
    EXPECT "Unknown module\\(s\\) in QT: directx11widget_is_built_for_Qt${other}_not_Qt${QT_MAJOR}"
    COMMAND ${CMAKE_COMMAND} -E env QMAKEPATH=${qmakepath_${other}} ${qmake} ${project}
    WORKING_DIRECTORY ${probe})
foreach(order "${qmakepath_${QT_MAJOR}}:${qmakepath_${other}}"
        "${qmakepath_${other}}:${qmakepath_${QT_MAJOR}}")
    package_run(COMMAND ${CMAKE_COMMAND} -E env QMAKEPATH=${order} ${qmake} ${project}
        WORKING_DIRECTORY ${probe})
    package_run(COMMAND ${MAKE_PROGRAM} -n WORKING_DIRECTORY ${probe})
    if(NOT PACKAGE_OUTPUT MATCHES "lib${name}\\.so")
        message(FATAL_ERROR "QMAKEPATH=${order}: the Makefile does not link lib${name}:\n${PACKAGE_OUTPUT}")
    endif()
endforeach()
message(STATUS "Qt ${QT_MAJOR}'s qmake takes its own module with QMAKEPATH naming both folders")

# The module file of a build against a later Qt ${QT_MAJOR} than this qmake's
# (the minor after the one it asks for) stops a project that uses it, with
# a warning that says what to do.
package_lower_case_name(module_file qt_lib_directx11widget ${QT_MAJOR})
file(READ ${PREFIX}/${QMAKE_MODULE_DIR_${QT_MAJOR}}/${module_file}.pri module)
if(NOT module MATCHES "versionAtLeast\\(QT_VERSION, ${QT_MAJOR}\\.([0-9]+)\\)")
    message(FATAL_ERROR "${module_file}.pri asks for no Qt ${QT_MAJOR} version:\n${module}")
endif()
set(minimum ${QT_MAJOR}.${CMAKE_MATCH_1})
math(EXPR later_minor "${CMAKE_MATCH_1} + 1")
set(later ${QT_MAJOR}.${later_minor})
string(REPLACE "${minimum}" "${later}" module "${module}")
set(later_folder ${WORK_DIR}/qmake-later-qt${QT_MAJOR})
file(REMOVE_RECURSE ${later_folder})
file(WRITE ${later_folder}/mkspecs/modules/${module_file}.pri "${module}")
package_run(COMMAND ${qmake} -query QT_VERSION)
string(STRIP "${PACKAGE_OUTPUT}" qt_version)
package_expect_failure(NAME "Qt ${qt_version}'s qmake with a module file built for Qt ${later}"
    EXPECT "needs Qt ${later} or later, but this qmake's Qt is ${qt_version}"
        "Unknown module\\(s\\) in QT: directx11widget_is_built_for_Qt${later}_not_Qt${qt_version}"
    COMMAND ${CMAKE_COMMAND} -E env QMAKEPATH=${later_folder} ${qmake} ${project}
    WORKING_DIRECTORY ${probe})
