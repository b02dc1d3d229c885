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
package_qmake_host(${QT_MAJOR} ${qmake} ${qmakepath_${QT_MAJOR}})
# There is no Qt of the other major for Windows here, so the checks against
# its module file below are Linux's.
if(PACKAGE_WINDOWS)
    return()
endif()
set(project ${TESTS_SOURCE_DIR}/form-consumer/form-consumer.pro)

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
