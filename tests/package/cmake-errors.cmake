# What find_package says: the components and the variables of each package
# in the prefix, the versions it accepts and refuses, and the errors of a
# host whose Qt major differs from the package's, in either order of
# finding, and of a host of the other toolchain family. Configure-only
# projects, written here, configured for the build's platform (on Windows
# with the cross toolchain).
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)

set(case_number 0)
# package_configure(SUCCEED|FAIL NAME name [EXPECT regex...] [AT_GENERATE]
#                   [OPTIONS option...] LINES cmake...)
# Configures a project of the LINES, which must succeed or fail; the output
# must match every regex. A project that fails does so before CMake writes
# any build files, or, with AT_GENERATE, when it generates them. OPTIONS
# replace the options that configure for the build's platform.
function(package_configure outcome)
    cmake_parse_arguments(ARG "AT_GENERATE" "NAME" "EXPECT;LINES;OPTIONS" ${ARGN})
    math(EXPR number "${case_number} + 1")
    set(case_number ${number} PARENT_SCOPE)
    set(source ${WORK_DIR}/cmake-errors/case${number})
    file(REMOVE_RECURSE ${source})
    string(REPLACE ";" "\n" lines "${ARG_LINES}")
    file(WRITE ${source}/CMakeLists.txt
        "cmake_minimum_required(VERSION 3.19)\nproject(Case${number} LANGUAGES CXX)\n${lines}\n")
    file(WRITE ${source}/main.cpp "int main() { return 0; }\n")
    if(ARG_OPTIONS)
        set(host_options ${ARG_OPTIONS})
    else()
        package_host_options(host_options)
    endif()
    set(command ${CMAKE_COMMAND} -S ${source} -B ${source}/build ${host_options})
    if(outcome STREQUAL "FAIL")
        package_expect_failure(NAME "${ARG_NAME}" EXPECT ${ARG_EXPECT} COMMAND ${command})
        if(NOT ARG_AT_GENERATE AND (EXISTS ${source}/build/Makefile OR EXISTS ${source}/build/build.ninja))
            message(FATAL_ERROR "${ARG_NAME}: build files were generated")
        endif()
        return()
    endif()
    package_run(COMMAND ${command})
    string(REGEX REPLACE "[ \t\r\n]+" " " flat "${PACKAGE_OUTPUT}")
    foreach(expected IN LISTS ARG_EXPECT)
        if(NOT flat MATCHES "${expected}")
            message(FATAL_ERROR "${ARG_NAME}: configures, but without \"${expected}\"\n${PACKAGE_OUTPUT}")
        endif()
    endforeach()
    message(STATUS "${ARG_NAME}: configures")
endfunction()

# The versions a host may ask for, from the project's own: its major and
# minor, the same with its patch and the major's first minor are accepted;
# the next minor, the next major and the one before are refused, with
# CMake's message that names the version asked for and the one found.
string(REPLACE "." ";" version_parts "${PROJECT_VERSION}")
list(GET version_parts 0 version_major)
list(GET version_parts 1 version_minor)
math(EXPR next_minor "${version_minor} + 1")
math(EXPR next_major "${version_major} + 1")
math(EXPR previous_major "${version_major} - 1")
set(accepted_versions ${version_major}.${version_minor} ${PROJECT_VERSION} ${version_major}.0)
set(refused_versions ${version_major}.${next_minor} ${next_major}.0 ${previous_major}.0)

# The cases of a host of the other Qt need that Qt: a Windows build made on
# Linux has it when the other Qt for Windows is given.
foreach(major IN LISTS PACKAGE_MAJORS)
    package_library_name(name ${major})
    package_other_major(other ${major})
    package_library_name(other_name ${other})

    # [[...]] keeps ${...} for the generated project; the rest is filled in.
    string(CONFIGURE [[
find_package(@name@ @PROJECT_VERSION@ REQUIRED COMPONENTS Widgets)
find_package(Qt@major@ REQUIRED COMPONENTS Core)
if(NOT @name@_Widgets_FOUND OR NOT TARGET @name@::@name@)
    message(FATAL_ERROR "component Widgets: not found")
endif()
if(NOT @name@_QT_MAJOR_VERSION STREQUAL "@major@" OR NOT @name@_QT_VERSION STREQUAL Qt@major@Core_VERSION)
    message(FATAL_ERROR "built with Qt ${@name@_QT_VERSION} (${@name@_QT_MAJOR_VERSION}), found Qt ${Qt@major@Core_VERSION}")
endif()
get_target_property(versionless DirectX11Widget::Widget ALIASED_TARGET)
if(NOT versionless STREQUAL "@name@::@name@")
    message(FATAL_ERROR "DirectX11Widget::Widget is not @name@::@name@: ${versionless}")
endif()]] lines @ONLY)
    package_configure(SUCCEED NAME "${name}: component Widgets, Qt version variables, DirectX11Widget::Widget"
        LINES ${lines})

    set(lines "")
    foreach(version IN LISTS accepted_versions)
        list(APPEND lines "find_package(${name} ${version} REQUIRED)")
    endforeach()
    set(expect "")
    foreach(version IN LISTS refused_versions)
        list(APPEND lines "find_package(${name} ${version})"
            "if(${name}_FOUND)" "    message(FATAL_ERROR \"version ${version}: found\")" "endif()")
        list(APPEND expect "compatible with requested version \"${version}\".* version: ${PROJECT_VERSION}")
    endforeach()
    list(JOIN accepted_versions ", " accepted)
    list(JOIN refused_versions ", " refused)
    package_configure(SUCCEED NAME "${name}: versions ${accepted} accepted, ${refused} refused"
        EXPECT ${expect} LINES ${lines})

    # A project of the MSVC family (clang-cl stands in for MSVC: CMake's
    # compiler checks build static libraries only, which need no Windows
    # libraries) is refused the library of the GNU family.
    if(CLANG_CL)
        package_configure(FAIL NAME "${name}: a host built with clang-cl"
            EXPECT "${name} in .* was built with .*GCC [0-9.]+ \\(of the GNU family\\) against Qt ${major}\\.[0-9.]+, but this project builds with Clang [0-9.]+, a toolchain of the MSVC family"
                "build ${name} from its source with MSVC \\(the windows-msvc preset: cmake --preset windows-msvc\\)"
            OPTIONS -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_CXX_COMPILER=${CLANG_CL}
                -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DCMAKE_PREFIX_PATH=${PREFIX}
            LINES "find_package(${name} REQUIRED)")
    endif()

    package_configure(FAIL NAME "${name}: an unknown component"
        EXPECT "has no component \"Gadgets\"" "Its one component is Widgets"
        LINES "find_package(${name} REQUIRED COMPONENTS Widgets Gadgets)")

    string(CONFIGURE [[
find_package(@name@ REQUIRED OPTIONAL_COMPONENTS Gadgets)
if(NOT @name@_FOUND OR @name@_Gadgets_FOUND)
    message(FATAL_ERROR "an unknown optional component must leave the package found, the component not")
endif()]] lines @ONLY)
    package_configure(SUCCEED NAME "${name}: an unknown optional component" LINES ${lines})

    if(NOT other IN_LIST PACKAGE_MAJORS)
        continue()
    endif()
    package_configure(FAIL NAME "${name}: a Qt ${other} host that finds Qt first"
        EXPECT "This project uses Qt ${other}, but ${name} is the DirectX11Widget library built against Qt ${major}"
            "With Qt ${other} use ${other_name}: find_package\\(${other_name}\\)"
        LINES "find_package(Qt${other} REQUIRED COMPONENTS Widgets)"
            "find_package(${name} REQUIRED)"
            "add_executable(host main.cpp)"
            "target_link_libraries(host PRIVATE ${name}::${name} Qt${other}::Widgets)")

    # A host that finds its Qt after the package and links both is stopped
    # by Qt's own packages: where Qt 6's configuration meets the versionless
    # targets that Qt 5 defined, at once, else when CMake generates the
    # build, by the Qt targets of the one that links both (each Qt's
    # targets say which Qt major their users have).
    set(qt_refusal "(Some \\(but not all\\) targets in this export set were already defined|The INTERFACE_QT_MAJOR_VERSION property of \"Qt[56]::[A-Za-z]+\" does not agree with the value of QT_MAJOR_VERSION already determined for \"host\")")
    package_configure(FAIL NAME "${name}: a Qt ${other} host that finds the package first"
        EXPECT "${qt_refusal}" AT_GENERATE
        LINES "find_package(${name} REQUIRED)"
            "find_package(Qt${other} REQUIRED COMPONENTS Widgets)"
            "add_executable(host main.cpp)"
            "target_link_libraries(host PRIVATE ${name}::${name} Qt${other}::Widgets)")
endforeach()
