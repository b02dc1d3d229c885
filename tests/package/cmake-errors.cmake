# What find_package says: the components and the variables of each package
# in the prefix, and the errors of a host whose Qt major differs from the
# package's, in either order of finding. Configure-only projects, written
# here, configured for the build's platform (on Windows with the cross
# toolchain).
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)

set(case_number 0)
# package_configure(SUCCEED|FAIL NAME name EXPECT regex... LINES cmake...)
function(package_configure outcome)
    cmake_parse_arguments(ARG "" "NAME" "EXPECT;LINES" ${ARGN})
    math(EXPR number "${case_number} + 1")
    set(case_number ${number} PARENT_SCOPE)
    set(source ${WORK_DIR}/cmake-errors/case${number})
    file(REMOVE_RECURSE ${source})
    string(REPLACE ";" "\n" lines "${ARG_LINES}")
    file(WRITE ${source}/CMakeLists.txt
        "cmake_minimum_required(VERSION 3.19)\nproject(Case${number} LANGUAGES CXX)\n${lines}\n")
    file(WRITE ${source}/main.cpp "int main() { return 0; }\n")
    package_host_options(host_options)
    set(command ${CMAKE_COMMAND} -S ${source} -B ${source}/build ${host_options})
    if(outcome STREQUAL "FAIL")
        package_expect_failure(NAME "${ARG_NAME}" EXPECT ${ARG_EXPECT} COMMAND ${command})
        if(EXISTS ${source}/build/Makefile OR EXISTS ${source}/build/build.ninja)
            message(FATAL_ERROR "${ARG_NAME}: build files were generated")
        endif()
    else()
        package_run(COMMAND ${command})
        message(STATUS "${ARG_NAME}: configures")
    endif()
endfunction()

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
            "With Qt ${other} use find_package\\(${other_name}\\)"
        LINES "find_package(Qt${other} REQUIRED COMPONENTS Widgets)"
            "find_package(${name} REQUIRED)"
            "add_executable(host main.cpp)"
            "target_link_libraries(host PRIVATE ${name}::${name} Qt${other}::Widgets)")

    package_configure(FAIL NAME "${name}: a Qt ${other} host that finds the package first"
        EXPECT "This project looks for Qt ${other} after finding ${name}, the DirectX11Widget library built against Qt ${major}"
            "With Qt ${other} use find_package\\(${other_name}\\)"
        LINES "find_package(${name} REQUIRED)"
            "find_package(Qt${other} REQUIRED COMPONENTS Widgets)"
            "add_executable(host main.cpp)"
            "target_link_libraries(host PRIVATE ${name}::${name} Qt${other}::Widgets)")
endforeach()
