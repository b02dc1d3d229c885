# Shared by the package tests (cmake -P scripts): the facts of the build
# under test, and helpers that run commands and check their outcome.
#   cmake -DFACTS=<build>/tests/package/facts.cmake [-DQT_MAJOR=5|6] -P <test>.cmake
cmake_minimum_required(VERSION 3.19)

if(NOT DEFINED FACTS)
    message(FATAL_ERROR "FACTS is not set")
endif()
include(${FACTS})

# The prefix that holds both builds, written by install.cmake (on Windows
# by install-windows.cmake).
set(PREFIX ${WORK_DIR}/prefix)
set(PREFIX_FACTS ${WORK_DIR}/prefix-facts.cmake)

# A Windows build made on Linux: hosts are cross-built with the same
# toolchain and Qt, and run under Wine.
if(TARGET_SYSTEM STREQUAL "Windows")
    set(PACKAGE_WINDOWS TRUE)
else()
    set(PACKAGE_WINDOWS FALSE)
endif()

# package_run(COMMAND... [WORKING_DIRECTORY dir])
# Runs a command and fails with its output when it fails.
function(package_run)
    cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "COMMAND" ${ARGN})
    if(NOT ARG_WORKING_DIRECTORY)
        set(ARG_WORKING_DIRECTORY ${WORK_DIR})
    endif()
    execute_process(COMMAND ${ARG_COMMAND} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        string(REPLACE ";" " " command "${ARG_COMMAND}")
        message(FATAL_ERROR "failed (${result}): ${command}\n${output}")
    endif()
    set(PACKAGE_OUTPUT "${output}" PARENT_SCOPE)
endfunction()

# package_expect_failure(NAME name EXPECT regex... COMMAND... [WORKING_DIRECTORY dir])
# Runs a command that must fail, with output that matches every regex.
function(package_expect_failure)
    cmake_parse_arguments(ARG "" "NAME;WORKING_DIRECTORY" "EXPECT;COMMAND" ${ARGN})
    if(NOT ARG_WORKING_DIRECTORY)
        set(ARG_WORKING_DIRECTORY ${WORK_DIR})
    endif()
    execute_process(COMMAND ${ARG_COMMAND} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        message(FATAL_ERROR "${ARG_NAME}: succeeded, but must fail\n${output}")
    endif()
    foreach(expected IN LISTS ARG_EXPECT)
        string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
        if(NOT flat MATCHES "${expected}")
            message(FATAL_ERROR "${ARG_NAME}: failed as it must, but without \"${expected}\"\n${output}")
        endif()
    endforeach()
    message(STATUS "${ARG_NAME}: fails as it must")
endfunction()

# package_check_apart(MESSAGE LIST LIST): fails with MESSAGE and the
# entries that both lists (the names of two variables) hold.
function(package_check_apart message first second)
    set(shared "")
    foreach(file IN LISTS ${first})
        if(file IN_LIST ${second})
            list(APPEND shared ${file})
        endif()
    endforeach()
    if(shared)
        string(REPLACE ";" "\n  " shared "${shared}")
        message(FATAL_ERROR "${message}:\n  ${shared}")
    endif()
endfunction()

# package_check_qt_minimum(NAME MAJOR MODULE_FILE): the CMake package, each
# pkg-config file and the qmake module file (MODULE_FILE, under the prefix)
# of NAME, built against Qt MAJOR, ask for the major and minor version of
# the Qt the CMake package says it was built with, or later.
function(package_check_qt_minimum name major module_file)
    set(package ${PREFIX}/${INSTALL_LIBDIR}/cmake/${name})
    file(STRINGS ${package}/${name}Config.cmake built REGEX "^set\\(${name}_QT_VERSION ")
    if(NOT built MATCHES "\"(${major}\\.[0-9]+)\\.[0-9]+\"")
        message(FATAL_ERROR "${name}Config.cmake names no Qt ${major} version: ${built}")
    endif()
    set(minimum ${CMAKE_MATCH_1})
    file(GLOB pkgconfig_files ${PREFIX}/${INSTALL_LIBDIR}/pkgconfig/${name}.pc
        ${PREFIX}/${INSTALL_LIBDIR}/pkgconfig/${name}${DEBUG_POSTFIX}.pc)
    set(requirements
        "${package}/${name}Config.cmake" "find_dependency(Qt${major} ${minimum} COMPONENTS Widgets)"
        "${PREFIX}/${module_file}" ":versionAtLeast(QT_VERSION, ${minimum}):")
    foreach(file IN LISTS pkgconfig_files)
        list(APPEND requirements "${file}" "Requires: Qt${major}Widgets >= ${minimum}\n")
    endforeach()
    while(requirements)
        list(POP_FRONT requirements file requirement)
        file(READ ${file} content)
        string(FIND "${content}" "${requirement}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "${file} does not ask for Qt ${minimum} (${requirement})")
        endif()
    endwhile()
endfunction()

# package_build_library(DIR [CMAKE_OPTIONS...])
# A second, minimal build of the library (no tests, examples or benchmarks)
# in DIR, inside the build tree: configured once with the options given,
# then rebuilt as the sources change. Other options (another Qt) make a new
# build.
function(package_build_library dir)
    set(options_file ${dir}/package-build-options.txt)
    set(options "${ARGN}")
    if(EXISTS ${options_file})
        file(READ ${options_file} built_with)
        if(NOT built_with STREQUAL options)
            file(REMOVE_RECURSE ${dir})
        endif()
    endif()
    if(NOT EXISTS ${dir}/CMakeCache.txt)
        file(REMOVE_RECURSE ${dir})
        file(WRITE ${options_file} "${options}")
        package_run(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir}
            -G ${CMAKE_GENERATOR_USED}
            ${ARGN}
            -DDIRECTX11WIDGET_BUILD_TESTS=OFF
            -DDIRECTX11WIDGET_BUILD_EXAMPLES=OFF
            -DDIRECTX11WIDGET_BUILD_BENCHMARKS=OFF
            -DDIRECTX11WIDGET_WARNINGS_AS_ERRORS=ON)
    endif()
    cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
    package_run(COMMAND ${CMAKE_COMMAND} --build ${dir} --parallel ${cores})
endfunction()

# package_library_name(VARIABLE MAJOR): the library's name for a Qt major.
function(package_library_name variable major)
    if(major EQUAL 5)
        set(${variable} DirectX11Widget_MD PARENT_SCOPE)
    else()
        set(${variable} DirectX11Widget_MD_Qt${major} PARENT_SCOPE)
    endif()
endfunction()

function(package_other_major variable major)
    if(major EQUAL 5)
        set(${variable} 6 PARENT_SCOPE)
    else()
        set(${variable} 5 PARENT_SCOPE)
    endif()
endfunction()

# package_lower_case_name(VARIABLE BASE MAJOR): BASE with the suffix of the
# library built against Qt MAJOR, in lower case, as the qmake module file
# and the Designer module are named (qt_lib_directx11widget_qt6.pri,
# directx11widgetplugin_qt6.dll).
function(package_lower_case_name variable base major)
    package_library_name(name ${major})
    string(REPLACE "DirectX11Widget_MD" "${base}" name "${name}")
    string(TOLOWER "${name}" name)
    set(${variable} ${name} PARENT_SCOPE)
endfunction()

# package_windows_qt_options(VARIABLE MAJOR): the options that configure a
# project for Windows against Qt MAJOR for Windows: for Qt 5 the project's
# toolchain file with Qt on the search path, for Qt 6 Qt's own toolchain
# file, which loads the project's.
function(package_windows_qt_options variable major)
    if(major EQUAL 5)
        set(options -DCMAKE_TOOLCHAIN_FILE=${PROJECT_TOOLCHAIN_FILE}
            -DCMAKE_PREFIX_PATH=${WINDOWS_QT_${major}})
    else()
        set(options -DCMAKE_TOOLCHAIN_FILE=${WINDOWS_QT_${major}}/lib/cmake/Qt${major}/qt.toolchain.cmake
            -DQT_CHAINLOAD_TOOLCHAIN_FILE=${PROJECT_TOOLCHAIN_FILE})
    endif()
    set(${variable} ${options} PARENT_SCOPE)
endfunction()

# package_host_options(VARIABLE [MAJOR]): the options that configure a CMake
# host for the build's platform against the prefix. On Linux the host finds
# the Qt of this build for its Qt major (package_own_qt_option). On Windows
# the host is configured against Qt MAJOR for Windows, or, without MAJOR, so
# that it may find each Qt at hand (with Qt 6's toolchain file and Qt 5 on
# the search path).
function(package_host_options variable)
    if(NOT PACKAGE_WINDOWS)
        package_own_qt_option(own_qt)
        set(${variable} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${PREFIX}
            ${own_qt} PARENT_SCOPE)
        return()
    endif()
    if(ARGC GREATER 1)
        set(majors ${ARGV1})
    else()
        set(majors ${PACKAGE_MAJORS})
    endif()
    # Through an initial cache: the search path is a list, which a command
    # line argument would split.
    string(REPLACE ";" "-" name "qt${majors}")
    set(cache ${WORK_DIR}/windows-host-${name}.cmake)
    set(search ${PREFIX})
    if(5 IN_LIST majors)
        list(APPEND search ${WINDOWS_QT_5})
    endif()
    if(6 IN_LIST majors)
        file(WRITE ${cache}
            "set(CMAKE_TOOLCHAIN_FILE \"${WINDOWS_QT_6}/lib/cmake/Qt6/qt.toolchain.cmake\" CACHE FILEPATH \"\")\n"
            "set(QT_CHAINLOAD_TOOLCHAIN_FILE \"${PROJECT_TOOLCHAIN_FILE}\" CACHE FILEPATH \"\")\n")
    else()
        file(WRITE ${cache}
            "set(CMAKE_TOOLCHAIN_FILE \"${PROJECT_TOOLCHAIN_FILE}\" CACHE FILEPATH \"\")\n")
    endif()
    file(APPEND ${cache} "set(CMAKE_PREFIX_PATH \"${search}\" CACHE STRING \"\")\n")
    set(${variable} -C ${cache} PARENT_SCOPE)
endfunction()

# package_own_qt_option(VARIABLE): the option that has a Linux host find the
# Qt that this build uses when it looks for that Qt major, whichever other
# Qt of that major the system has.
function(package_own_qt_option variable)
    set(${variable} -DQt${OWN_QT_MAJOR}_DIR=${OWN_QT_CMAKE_DIR}/Qt${OWN_QT_MAJOR} PARENT_SCOPE)
endfunction()

# package_runtime_environment(VARIABLE MAJOR): the environment, for
# cmake -E env, in which a Linux program of Qt MAJOR runs. A program of this
# build's Qt major loads that Qt: its library folder comes first on the
# loader's path, as a host whose Qt lies outside the system's folders sets
# it (neither the library nor a program's run path leads the library's own
# dependencies there).
function(package_runtime_environment variable major)
    set(environment "")
    if(NOT PACKAGE_WINDOWS AND major EQUAL OWN_QT_MAJOR)
        set(environment LD_LIBRARY_PATH=${OWN_QT_LIBDIR})
    endif()
    set(${variable} ${environment} PARENT_SCOPE)
endfunction()

# package_check_windows_imports(PROGRAM DLL MAJOR)
# The Windows program imports the library's DLL and Qt MAJOR's widgets, no
# other Qt, and finds no copy of the library beside itself: the DLL it
# loads is the prefix's.
function(package_check_windows_imports program dll major)
    package_other_major(other ${major})
    package_run(COMMAND ${OBJDUMP} -p ${program})
    string(REGEX MATCHALL "DLL Name: [^\n]*" imports "${PACKAGE_OUTPUT}")
    if(NOT "DLL Name: ${dll}" IN_LIST imports OR NOT "DLL Name: Qt${major}Widgets.dll" IN_LIST imports
            OR imports MATCHES "Qt${other}")
        message(FATAL_ERROR "${program} does not import ${dll} and Qt ${major} alone: ${imports}")
    endif()
    get_filename_component(folder ${program} DIRECTORY)
    file(GLOB beside ${folder}/DirectX11Widget_MD*.dll)
    if(beside)
        message(FATAL_ERROR "a copy of the library lies beside ${program}: ${beside}")
    endif()
endfunction()

# package_run_under_wine(PROGRAM MAJOR DLL_FOLDER... [ARGUMENTS argument...]):
# runs a Windows program under Wine on Qt's windows platform, with the
# library's DLL from the folders given, Qt MAJOR's DLLs and plugins and the
# compiler's DLLs after them.
function(package_run_under_wine program major)
    cmake_parse_arguments(ARG "" "" "ARGUMENTS" ${ARGN})
    set(qt ${WINDOWS_QT_${major}})
    set(runner sh ${WINE_RUNNER})
    foreach(folder IN LISTS ARG_UNPARSED_ARGUMENTS ITEMS ${qt}/bin ${WINE_RUNTIME_FOLDERS})
        list(APPEND runner --path ${folder})
    endforeach()
    package_run(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=windows
        ${runner} --plugins ${qt}/plugins -- ${program} ${ARG_ARGUMENTS})
    set(PACKAGE_OUTPUT "${PACKAGE_OUTPUT}" PARENT_SCOPE)
endfunction()

# package_check_runtime(PROGRAM MAJOR)
# The program loads the library of its Qt major from the prefix, and no
# library of the other Qt; on Linux, a program of this build's Qt major loads
# that Qt's own libraries.
function(package_check_runtime program major)
    package_library_name(library ${major})
    package_other_major(other ${major})
    if(PACKAGE_WINDOWS)
        package_check_windows_imports(${program} ${library}.dll ${major})
        return()
    endif()
    package_runtime_environment(environment ${major})
    package_run(COMMAND ${CMAKE_COMMAND} -E env ${environment} ldd ${program})
    if(NOT PACKAGE_OUTPUT MATCHES "lib${library}\\.so\\.[0-9]+ => ${PREFIX}/")
        message(FATAL_ERROR "${program} does not load lib${library} from ${PREFIX}:\n${PACKAGE_OUTPUT}")
    endif()
    if(PACKAGE_OUTPUT MATCHES "libQt${other}")
        message(FATAL_ERROR "${program} loads Qt ${other} as well:\n${PACKAGE_OUTPUT}")
    endif()
    if(NOT PACKAGE_OUTPUT MATCHES "libQt${major}Widgets")
        message(FATAL_ERROR "${program} does not load Qt ${major}'s widgets:\n${PACKAGE_OUTPUT}")
    endif()
    if(major EQUAL OWN_QT_MAJOR)
        foreach(module Core Gui Widgets)
            if(NOT PACKAGE_OUTPUT MATCHES "libQt${major}${module}\\.so[.0-9]* => ${OWN_QT_LIBDIR}/")
                message(FATAL_ERROR "${program} does not load Qt${major}${module} of this build's Qt, in ${OWN_QT_LIBDIR}:\n${PACKAGE_OUTPUT}")
            endif()
        endforeach()
    endif()
endfunction()

# package_run_program(PROGRAM MAJOR): runs a consumer on Qt's offscreen
# platform (on Windows under Wine, on Qt's windows platform, with the DLL
# from the prefix), and checks what it loads.
function(package_run_program program major)
    package_check_runtime(${program} ${major})
    if(PACKAGE_WINDOWS)
        package_run_under_wine(${program} ${major} ${PREFIX}/${INSTALL_BINDIR})
    else()
        package_runtime_environment(environment ${major})
        package_run(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${environment} ${program})
    endif()
    message(STATUS "${PACKAGE_OUTPUT}")
endfunction()

# package_cmake_host(MAJOR): builds the CMake host in tests/consumer for Qt
# MAJOR against the prefix, and runs it. On Windows, where the prefix holds
# the Release and the Debug build, the host is built with each build type
# and must import the library of its own; the Release and Debug hosts run.
function(package_cmake_host major)
    package_host_options(host_options ${major})
    package_library_name(name ${major})

    # Every build type CMake knows, and none: Debug takes the Debug DLL, the
    # others the Release one.
    if(PACKAGE_WINDOWS)
        set(configurations Release Debug RelWithDebInfo MinSizeRel none)
    else()
        set(configurations Release)
    endif()
    foreach(configuration IN LISTS configurations)
        set(build ${WORK_DIR}/cmake-consumer-qt${major}-${configuration})
        set(build_type ${configuration})
        if(configuration STREQUAL "none")
            set(build_type "")
        endif()
        file(REMOVE_RECURSE ${build})
        # A sanitizer build's library needs its runtime loaded first: the
        # consumer is then built with the same flags.
        string(REPLACE ";" " " flags "${SANITIZER_FLAGS}")
        package_run(COMMAND ${CMAKE_COMMAND} -S ${TESTS_SOURCE_DIR}/consumer -B ${build}
            -G ${CMAKE_GENERATOR_USED}
            ${host_options}
            "-DCMAKE_BUILD_TYPE=${build_type}"
            "-DCMAKE_CXX_FLAGS=${flags}"
            -DCONSUMER_QT_MAJOR=${major})
        package_run(COMMAND ${CMAKE_COMMAND} --build ${build})
        if(PACKAGE_WINDOWS)
            set(dll ${name}.dll)
            if(configuration STREQUAL "Debug")
                set(dll ${name}${DEBUG_POSTFIX}.dll)
            endif()
            package_check_windows_imports(${build}/consumer.exe ${dll} ${major})
            # Run under Wine in the two configurations whose DLLs differ.
            if(configuration MATCHES "^(Release|Debug)$")
                package_run_under_wine(${build}/consumer.exe ${major} ${PREFIX}/${INSTALL_BINDIR})
                message(STATUS "${configuration}: ${PACKAGE_OUTPUT}")
            else()
                message(STATUS "${configuration}: imports ${dll}")
            endif()
        else()
            package_run_program(${build}/consumer ${major})
        endif()
    endforeach()
endfunction()

# package_qmake_host(MAJOR QMAKE QMAKEPATH): builds the qmake host in
# tests/form-consumer with Qt MAJOR's QMAKE, which finds the module file
# through QMAKEPATH, and runs it. On Windows qmake writes Makefiles for
# debug and release; make builds the release one.
function(package_qmake_host major qmake qmakepath)
    set(build ${WORK_DIR}/qmake-consumer-qt${major})
    file(REMOVE_RECURSE ${build})
    file(MAKE_DIRECTORY ${build})
    string(REPLACE ";" " " flags "${SANITIZER_FLAGS}")
    package_run(COMMAND ${CMAKE_COMMAND} -E env QMAKEPATH=${qmakepath}
        ${qmake} ${TESTS_SOURCE_DIR}/form-consumer/form-consumer.pro
        "QMAKE_CXXFLAGS+=${flags}" "QMAKE_LFLAGS+=${flags}"
        WORKING_DIRECTORY ${build})
    cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
    package_run(COMMAND ${MAKE_PROGRAM} -j${cores} WORKING_DIRECTORY ${build})
    if(PACKAGE_WINDOWS)
        package_run_program(${build}/release/form-consumer.exe ${major})
    else()
        package_run_program(${build}/form-consumer ${major})
    endif()
endfunction()

# package_example_host(MAJOR [SOURCE]): builds the example that needs the
# installed package alone, examples/minimal (or its copy in SOURCE), for Qt
# MAJOR against the prefix, and runs its check: the screen shows the colour
# its manager draws, with xcb under a private Xvfb, or with Direct3D 11
# under Wine.
function(package_example_host major)
    set(source ${SOURCE_DIR}/examples/minimal)
    if(ARGC GREATER 1)
        set(source ${ARGV1})
    endif()
    package_host_options(host_options ${major})
    set(build ${WORK_DIR}/example-qt${major})
    file(REMOVE_RECURSE ${build})
    string(REPLACE ";" " " flags "${SANITIZER_FLAGS}")
    package_run(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${build}
        -G ${CMAKE_GENERATOR_USED} ${host_options} -DCMAKE_BUILD_TYPE=Release
        "-DCMAKE_CXX_FLAGS=${flags}" -DMINIMAL_QT_MAJOR=${major})
    package_run(COMMAND ${CMAKE_COMMAND} --build ${build})
    set(program_suffix "")
    if(PACKAGE_WINDOWS)
        set(program_suffix .exe)
    endif()
    package_check_runtime(${build}/minimalhost${program_suffix} ${major})
    if(PACKAGE_WINDOWS)
        package_run_under_wine(${build}/minimalhost.exe ${major} ${PREFIX}/${INSTALL_BINDIR}
            ARGUMENTS --check)
    else()
        package_runtime_environment(environment ${major})
        package_run(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=xcb ${environment}
            ${SOURCE_DIR}/tools/run-under-xvfb.sh ${build}/minimalhost --check)
    endif()
    message(STATUS "example: ${PACKAGE_OUTPUT}")
endfunction()
