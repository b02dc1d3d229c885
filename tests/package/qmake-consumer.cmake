# Builds the qmake host in tests/form-consumer (QT += directx11widget, a
# Designer form in FORMS) with Qt QT_MAJOR's qmake against the prefix that
# holds both builds, found through QMAKEPATH, and runs it. Then checks that
# this qmake, pointed at the other Qt's module file, stops with a message
# naming both Qt majors, and that it takes its own module when QMAKEPATH
# names both folders, in either order. On Windows (a build made on Linux)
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
set(build ${WORK_DIR}/qmake-consumer-qt${QT_MAJOR})
file(REMOVE_RECURSE ${build})
file(MAKE_DIRECTORY ${build})
set(project ${TESTS_SOURCE_DIR}/form-consumer/form-consumer.pro)
string(REPLACE ";" " " flags "${SANITIZER_FLAGS}")
package_run(COMMAND ${CMAKE_COMMAND} -E env QMAKEPATH=${qmakepath_${QT_MAJOR}}
    ${qmake} ${project} "QMAKE_CXXFLAGS+=${flags}" "QMAKE_LFLAGS+=${flags}"
    WORKING_DIRECTORY ${build})
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
package_run(COMMAND ${MAKE_PROGRAM} -j${cores} WORKING_DIRECTORY ${build})
if(PACKAGE_WINDOWS)
    # qmake for Windows writes Makefiles for debug and release; make builds
    # the release one. There is no Qt of the other major for Windows here,
    # so the checks against its module file below are Linux's.
    package_run_program(${build}/release/form-consumer.exe ${QT_MAJOR})
    return()
endif()
package_run_program(${build}/form-consumer ${QT_MAJOR})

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
    package_library_name(name ${QT_MAJOR})
    if(NOT PACKAGE_OUTPUT MATCHES "lib${name}\\.so")
        message(FATAL_ERROR "QMAKEPATH=${order}: the Makefile does not link lib${name}:\n${PACKAGE_OUTPUT}")
    endif()
endforeach()
message(STATUS "Qt ${QT_MAJOR}'s qmake takes its own module with QMAKEPATH naming both folders")
