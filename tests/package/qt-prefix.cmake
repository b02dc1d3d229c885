# Installs the build under test as a package manager would into Qt's own
# prefix, staged under DESTDIR: the qmake module file and the Designer
# module must land in the folders that this Qt's qmake names, and the
# module file must still lead qmake to the library from its staged place.
# On Windows (a build made on Linux) that is the cross-built Qt's prefix,
# and the host runs under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)

foreach(property QT_INSTALL_PREFIX QT_HOST_DATA QT_INSTALL_PLUGINS)
    package_run(COMMAND ${OWN_QMAKE} -query ${property})
    string(STRIP "${PACKAGE_OUTPUT}" ${property})
endforeach()

set(stage ${WORK_DIR}/qt-prefix-stage)
file(REMOVE_RECURSE ${stage})
package_run(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage}
    ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${QT_INSTALL_PREFIX})
package_lower_case_name(designer_module directx11widgetplugin ${OWN_QT_MAJOR})
if(PACKAGE_WINDOWS)
    set(designer_module ${designer_module}.dll)
else()
    set(designer_module lib${designer_module}.so)
endif()
set(designer_module ${QT_INSTALL_PLUGINS}/designer/${designer_module})
if(NOT DESIGNER_PLUGIN)
    set(designer_module "")
endif()
package_lower_case_name(module_file qt_lib_directx11widget ${OWN_QT_MAJOR})
foreach(installed
        ${QT_HOST_DATA}/mkspecs/modules/${module_file}.pri
        ${designer_module})
    if(NOT EXISTS ${stage}${installed})
        message(FATAL_ERROR "not installed where Qt looks: ${installed}")
    endif()
endforeach()

set(build ${WORK_DIR}/qt-prefix-consumer)
file(REMOVE_RECURSE ${build})
file(MAKE_DIRECTORY ${build})
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
string(REPLACE ";" " " flags "${SANITIZER_FLAGS}")
package_run(COMMAND ${CMAKE_COMMAND} -E env QMAKEPATH=${stage}${QT_HOST_DATA}
    ${OWN_QMAKE} ${TESTS_SOURCE_DIR}/form-consumer/form-consumer.pro
    "QMAKE_CXXFLAGS+=${flags}" "QMAKE_LFLAGS+=${flags}"
    WORKING_DIRECTORY ${build})
package_run(COMMAND ${MAKE_PROGRAM} -j${cores} WORKING_DIRECTORY ${build})
package_library_name(name ${OWN_QT_MAJOR})
if(PACKAGE_WINDOWS)
    # The release program of qmake's debug and release Makefiles, run with
    # the staged DLL folder as the only place of the library.
    set(program ${build}/release/form-consumer.exe)
    package_check_windows_imports(${program} ${name}.dll ${OWN_QT_MAJOR})
    package_run_under_wine(${program} ${OWN_QT_MAJOR} ${stage}${QT_INSTALL_PREFIX}/${INSTALL_BINDIR})
    message(STATUS "${PACKAGE_OUTPUT}")
    message(STATUS "installed into Qt's folders under ${QT_INSTALL_PREFIX}; the module file leads to the staged library")
    return()
endif()
package_runtime_environment(environment ${OWN_QT_MAJOR})
package_run(COMMAND ${CMAKE_COMMAND} -E env ${environment} ldd ${build}/form-consumer)
if(NOT PACKAGE_OUTPUT MATCHES "lib${name}\\.so\\.[0-9]+ => ${stage}${QT_INSTALL_PREFIX}/")
    message(FATAL_ERROR "the staged module file does not lead to the staged library:\n${PACKAGE_OUTPUT}")
endif()
package_run(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${environment}
    ${build}/form-consumer)
message(STATUS "${PACKAGE_OUTPUT}")
message(STATUS "installed into Qt's folders under ${QT_INSTALL_PREFIX}; the module file leads to the staged library")
