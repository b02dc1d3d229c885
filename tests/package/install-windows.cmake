# Windows: installs the build under test (Release) and a Debug build of the
# library into one prefix, as a Windows developer installs both, and checks
# that they leave each other alone: every file of one configuration has a
# name of its own (the Debug postfix), and the files that both install (the
# headers, the CMake package's shared files, the qmake module) come out the
# same from either. The Debug build is minimal (no tests, examples or
# benchmarks) and lives inside the build tree; it is configured once and
# then rebuilt as the sources change. The other package tests use the
# prefix (CTest fixture "package").
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)

if(NOT BUILD_TYPE STREQUAL "Release")
    message(FATAL_ERROR "the build under test is ${BUILD_TYPE}: install-windows.cmake adds the Debug build to a Release one")
endif()
set(debug_build ${WORK_DIR}/debug-library)
package_build_library(${debug_build}
    -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}
    "-DCMAKE_PREFIX_PATH=${QT_PREFIX_PATH}"
    -DCMAKE_BUILD_TYPE=Debug)

file(REMOVE_RECURSE ${PREFIX})
package_run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
file(STRINGS ${BUILD_DIR}/install_manifest.txt release_files)
foreach(file IN LISTS release_files)
    file(SHA256 ${file} release_hash_${file})
endforeach()
package_run(COMMAND ${CMAKE_COMMAND} --install ${debug_build} --prefix ${PREFIX})
file(STRINGS ${debug_build}/install_manifest.txt debug_files)

# What both install must be the same from either.
set(changed "")
set(shared_count 0)
foreach(file IN LISTS debug_files)
    if(file IN_LIST release_files)
        math(EXPR shared_count "${shared_count} + 1")
        file(SHA256 ${file} hash)
        if(NOT hash STREQUAL release_hash_${file})
            list(APPEND changed ${file})
        endif()
    endif()
endforeach()
if(changed)
    string(REPLACE ";" "\n  " changed "${changed}")
    message(FATAL_ERROR "the Debug install overwrites files of the Release install:\n  ${changed}")
endif()

set(name DirectX11Widget_MD)
set(d ${DEBUG_POSTFIX})
if(NOT d)
    message(FATAL_ERROR "Windows builds need a Debug postfix")
endif()
set(designer_modules "")
if(DESIGNER_PLUGIN)
    set(designer_modules
        ${DESIGNER_PLUGIN_DIR}/directx11widgetplugin.dll
        ${DESIGNER_PLUGIN_DIR}/directx11widgetplugin${d}.dll)
endif()
foreach(installed
        ${INSTALL_BINDIR}/${name}.dll
        ${INSTALL_BINDIR}/${name}${d}.dll
        ${INSTALL_LIBDIR}/lib${name}.a
        ${INSTALL_LIBDIR}/lib${name}${d}.a
        include/${name}/DirectX11Widget.h
        include/${name}/DirectX11HostInterfaces.h
        include/${name}/DirectX11HostInterfaceDefaults.h
        include/${name}/DirectX11WidgetQtMajor.h
        ${INSTALL_LIBDIR}/cmake/${name}/${name}Config.cmake
        ${INSTALL_LIBDIR}/cmake/${name}/${name}ConfigVersion.cmake
        ${INSTALL_LIBDIR}/cmake/${name}/${name}Targets.cmake
        ${INSTALL_LIBDIR}/cmake/${name}/${name}Targets-release.cmake
        ${INSTALL_LIBDIR}/cmake/${name}/${name}Targets-debug.cmake
        ${INSTALL_LIBDIR}/pkgconfig/${name}.pc
        ${INSTALL_LIBDIR}/pkgconfig/${name}${d}.pc
        ${OWN_QMAKE_MODULE_DIR}/qt_lib_directx11widget.pri
        ${designer_modules})
    if(NOT EXISTS ${PREFIX}/${installed})
        message(FATAL_ERROR "not installed: ${installed}")
    endif()
endforeach()

# Each DLL is the one its name says, linked against Qt for Windows; each
# .pc file links its own configuration's library.
foreach(library ${name} ${name}${d})
    package_run(COMMAND ${OBJDUMP} -p ${PREFIX}/${INSTALL_BINDIR}/${library}.dll)
    if(NOT PACKAGE_OUTPUT MATCHES "\nName[ \t]+[0-9a-f]+ ${library}\\.dll\n"
            OR NOT PACKAGE_OUTPUT MATCHES "DLL Name: Qt5Widgets\\.dll")
        message(FATAL_ERROR "${library}.dll is not a DLL named so that uses Qt5Widgets.dll:\n${PACKAGE_OUTPUT}")
    endif()
    file(STRINGS ${PREFIX}/${INSTALL_LIBDIR}/pkgconfig/${library}.pc libs REGEX "^Libs:")
    if(NOT libs MATCHES " -l${library}$")
        message(FATAL_ERROR "${library}.pc does not link ${library}: ${libs}")
    endif()
endforeach()

file(WRITE ${PREFIX_FACTS} "# Written by install-windows.cmake\n"
    "set(QMAKE_${OWN_QT_MAJOR} \"${OWN_QMAKE}\")\n"
    "set(QMAKE_MODULE_DIR_${OWN_QT_MAJOR} \"${OWN_QMAKE_MODULE_DIR}\")\n")
list(LENGTH release_files release_count)
list(LENGTH debug_files debug_count)
message(STATUS "installed ${release_count} Release + ${debug_count} Debug files into ${PREFIX}; "
    "the ${shared_count} that both install are the same from either")
