# Builds the host in tests/subproject-host for Qt QT_MAJOR with the library
# as a guest inside its own build: once through add_subdirectory() of the
# source tree, once through FetchContent from a git repository made here
# from the source tree as it is (a file:// URL). Each host build holds the
# library's targets beside its own and nothing else of the project (no
# tests, examples, benchmarks, documentation or Designer module), keeps its
# own docs target and its cache's build type, and its ctest runs the host's
# one test alone, which passes. Then hosts of Qt QT_MAJOR that include the
# project set to the other Qt must stop before they build, whether they find
# Qt before or after including it.
#
# Linux only: what it checks is how the project behaves inside another
# CMake project, which does not depend on the platform; the Windows build's
# package tests check the DLL's install.
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)
package_other_major(other ${QT_MAJOR})
package_library_name(name ${QT_MAJOR})
package_library_name(other_name ${other})
set(work ${WORK_DIR}/subproject-qt${QT_MAJOR})
# A host of this build's Qt major finds that Qt.
package_own_qt_option(own_qt)
file(REMOVE_RECURSE ${work})
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)

# The repository for FetchContent: the source tree's files as they are now,
# changes not yet committed included, in one commit. The build folder is
# left out when it lies inside the source tree.
set(origin ${work}/origin)
set(git ${GIT_PROGRAM} -c user.name=package-test -c user.email=package-test@localhost
    --git-dir=${origin}/.git --work-tree=${SOURCE_DIR})
package_run(COMMAND ${GIT_PROGRAM} init -q ${origin})
file(RELATIVE_PATH build_in_source ${SOURCE_DIR} ${BUILD_DIR})
if(NOT build_in_source MATCHES "^\\.\\./")
    file(APPEND ${origin}/.git/info/exclude "/${build_in_source}/\n")
endif()
package_run(COMMAND ${git} add -A WORKING_DIRECTORY ${SOURCE_DIR})
package_run(COMMAND ${git} commit -q -m "The source tree under test")
package_run(COMMAND ${git} rev-parse HEAD)
string(STRIP "${PACKAGE_OUTPUT}" commit)

# subproject_targets(VARIABLE BUILD): the names of every target of a
# configured build, read from the code model of CMake's file API.
function(subproject_targets variable build)
    file(GLOB index ${build}/.cmake/api/v1/reply/index-*.json)
    file(READ "${index}" json)
    string(JSON model_file GET "${json}" reply codemodel-v2 jsonFile)
    file(READ ${build}/.cmake/api/v1/reply/${model_file} model)
    string(JSON count LENGTH "${model}" configurations 0 targets)
    math(EXPR last "${count} - 1")
    set(names "")
    foreach(index RANGE ${last})
        string(JSON target GET "${model}" configurations 0 targets ${index} name)
        list(APPEND names ${target})
    endforeach()
    set(${variable} ${names} PARENT_SCOPE)
endfunction()

# subproject_host(WAY HOST_OPTIONS...): configures, checks, builds and tests
# the host.
function(subproject_host way)
    set(build ${work}/${way})
    file(WRITE ${build}/.cmake/api/v1/query/codemodel-v2 "")
    package_run(COMMAND ${CMAKE_COMMAND} -S ${TESTS_SOURCE_DIR}/subproject-host -B ${build}
        -G ${CMAKE_GENERATOR_USED} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${own_qt}
        -DHOST_QT_MAJOR=${QT_MAJOR} ${ARGN})

    # The library, its header-only parts and moc's target beside the host's
    # own: the host program and its docs target.
    subproject_targets(targets ${build})
    foreach(expected host docs DirectX11Widget_MD)
        if(NOT expected IN_LIST targets)
            message(FATAL_ERROR "${way}: no target ${expected} among ${targets}")
        endif()
    endforeach()
    set(foreign ${targets})
    list(FILTER foreign EXCLUDE REGEX
        "^(host|docs|DirectX11Widget_MD(_autogen.*)?|directx11widget_host_interfaces|directx11widget_designer_description)$")
    if(foreign)
        message(FATAL_ERROR "${way}: the host's build holds targets of the project's own: ${foreign}")
    endif()

    load_cache(${build} READ_WITH_PREFIX host_ CMAKE_BUILD_TYPE)
    if(NOT "${host_CMAKE_BUILD_TYPE}" STREQUAL "")
        message(FATAL_ERROR "${way}: the host's build type was set to \"${host_CMAKE_BUILD_TYPE}\"")
    endif()

    package_run(COMMAND ${CMAKE_COMMAND} --build ${build} --parallel ${cores})
    package_run(COMMAND ${CMAKE_CTEST_COMMAND} -N WORKING_DIRECTORY ${build})
    if(NOT PACKAGE_OUTPUT MATCHES "Test #1: host_shows_the_widget\n"
            OR NOT PACKAGE_OUTPUT MATCHES "\nTotal Tests: 1\n")
        message(FATAL_ERROR "${way}: ctest has other tests than the host's one:\n${PACKAGE_OUTPUT}")
    endif()
    package_run(COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure WORKING_DIRECTORY ${build})
    if(NOT PACKAGE_OUTPUT MATCHES "100% tests passed, 0 tests failed out of 1\n")
        message(FATAL_ERROR "${way}: ctest:\n${PACKAGE_OUTPUT}")
    endif()
    message(STATUS "${way}: ${name} built inside the host; the host's one test passes")
endfunction()

subproject_host(add_subdirectory -DHOST_LIBRARY_SOURCE_DIR=${SOURCE_DIR})
subproject_host(FetchContent -DHOST_LIBRARY_GIT_REPOSITORY=file://${origin}
    -DHOST_LIBRARY_GIT_TAG=${commit})

# A host of Qt QT_MAJOR that leaves the library set to the other Qt: the
# default, 5, for a Qt 6 host; 6 set by a Qt 5 host. A host that found its
# Qt first is stopped by the library's check, at configure time, with a
# message that says what to set; one that finds its Qt after including the
# library, and links both, by Qt's own targets when CMake generates the
# build (each Qt's Core target says which Qt major its users have).
if(QT_MAJOR EQUAL 5)
    set(library_major "set(DIRECTX11WIDGET_QT_MAJOR ${other})")
else()
    set(library_major "")
endif()
foreach(order qt_first qt_after)
    set(source ${work}/wrong-qt-${order})
    set(find_qt "find_package(Qt${QT_MAJOR} REQUIRED COMPONENTS Widgets)")
    set(include_library "add_subdirectory(${SOURCE_DIR} DirectX11Widget_MD)")
    set(host "add_executable(host main.cpp)\ntarget_link_libraries(host PRIVATE DirectX11Widget::Widget Qt${QT_MAJOR}::Widgets)")
    if(order STREQUAL "qt_first")
        set(lines "${find_qt}\n${library_major}\n${include_library}\n${host}")
        set(expect "This project uses Qt ${QT_MAJOR}, but ${other_name} is the DirectX11Widget library built against Qt ${other}"
            "one program cannot use both"
            "set\\(DIRECTX11WIDGET_QT_MAJOR ${QT_MAJOR}\\) before add_subdirectory\\(\\) or FetchContent_MakeAvailable\\(\\)")
    else()
        set(lines "${library_major}\n${include_library}\n${find_qt}\n${host}")
        set(expect "The INTERFACE_QT_MAJOR_VERSION property of \"Qt[56]::[A-Za-z]+\" does not agree with the value of QT_MAJOR_VERSION already determined for \"host\"")
    endif()
    file(WRITE ${source}/CMakeLists.txt
        "cmake_minimum_required(VERSION 3.16)\nproject(WrongQt LANGUAGES CXX)\n${lines}\n")
    file(WRITE ${source}/main.cpp "int main() { return 0; }\n")
    package_expect_failure(NAME "a Qt ${QT_MAJOR} host with DIRECTX11WIDGET_QT_MAJOR ${other} (${order})"
        EXPECT ${expect}
        COMMAND ${CMAKE_COMMAND} -S ${source} -B ${source}/build -G ${CMAKE_GENERATOR_USED}
            -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${own_qt})
    if(order STREQUAL "qt_first" AND (EXISTS ${source}/build/Makefile OR EXISTS ${source}/build/build.ninja))
        message(FATAL_ERROR "a Qt ${QT_MAJOR} host with DIRECTX11WIDGET_QT_MAJOR ${other} (${order}): build files were generated")
    endif()
endforeach()
