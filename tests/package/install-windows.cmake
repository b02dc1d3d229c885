# Windows: installs the build under test (Release) and a Debug build of the
# library into one prefix, as a Windows developer installs both, and, with
# the other Qt major's Qt for Windows at hand, a Release and a Debug build
# against that Qt too. Checks that they leave each other alone: every file
# of one configuration has a name of its own (the Debug postfix), the files
# that both configurations of one Qt major install (the headers, the CMake
# package's shared files, the qmake module) come out the same from either,
# and no file is installed by builds of both Qt majors, although their
# qmake module files go into one folder (each Qt's mkspecs lie in its own
# prefix on Windows). The other builds are minimal (no tests, examples or
# benchmarks) and live inside the build tree; each is configured once and
# then rebuilt as the sources change. The other package tests use the
# prefix (CTest fixture "package").
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)

if(NOT BUILD_TYPE STREQUAL "Release")
    message(FATAL_ERROR "the build under test is ${BUILD_TYPE}: install-windows.cmake adds the Debug build to a Release one")
endif()
set(d ${DEBUG_POSTFIX})
if(NOT d)
    message(FATAL_ERROR "Windows builds need a Debug postfix")
endif()

# The builds of each Qt major, Release first.
foreach(major IN LISTS PACKAGE_MAJORS)
    package_windows_qt_options(qt_options ${major})
    foreach(configuration Release Debug)
        if(major EQUAL OWN_QT_MAJOR AND configuration STREQUAL "Release")
            set(build_${major}_${configuration} ${BUILD_DIR})
            continue()
        endif()
        string(TOLOWER ${configuration} lower)
        set(build_${major}_${configuration} ${WORK_DIR}/qt${major}-${lower}-library)
        package_build_library(${build_${major}_${configuration}} ${qt_options}
            -DCMAKE_BUILD_TYPE=${configuration}
            -DDIRECTX11WIDGET_QT_MAJOR=${major})
    endforeach()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
set(major_files "")
set(shared_count 0)
foreach(major IN LISTS PACKAGE_MAJORS)
    set(release_build ${build_${major}_Release})
    package_run(COMMAND ${CMAKE_COMMAND} --install ${release_build} --prefix ${PREFIX})
    file(STRINGS ${release_build}/install_manifest.txt release_files)
    foreach(file IN LISTS release_files)
        file(SHA256 ${file} release_hash_${file})
    endforeach()
    package_run(COMMAND ${CMAKE_COMMAND} --install ${build_${major}_Debug} --prefix ${PREFIX})
    file(STRINGS ${build_${major}_Debug}/install_manifest.txt debug_files)

    # What both configurations install must be the same from either.
    set(changed "")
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
        message(FATAL_ERROR "the Qt ${major} Debug install overwrites files of its Release install:\n  ${changed}")
    endif()

    # Nothing that one Qt major's builds install is installed by the other's.
    set(files_${major} ${release_files} ${debug_files})
    list(REMOVE_DUPLICATES files_${major})
    package_check_apart("builds of both Qt majors install" major_files files_${major})
    list(APPEND major_files ${files_${major}})

    load_cache(${release_build} READ_WITH_PREFIX ${major}_
        DIRECTX11WIDGET_QMAKE_EXECUTABLE DIRECTX11WIDGET_QMAKE_MODULE_DIR)
    set(QMAKE_${major} ${${major}_DIRECTX11WIDGET_QMAKE_EXECUTABLE})
    set(QMAKE_MODULE_DIR_${major} ${${major}_DIRECTX11WIDGET_QMAKE_MODULE_DIR})

    package_library_name(name ${major})
    package_other_major(other ${major})
    package_lower_case_name(module_file qt_lib_directx11widget ${major})
    package_lower_case_name(designer_module directx11widgetplugin ${major})
    set(designer_modules "")
    if(DESIGNER_PLUGIN)
        set(designer_modules
            ${DESIGNER_PLUGIN_DIR}/${designer_module}.dll
            ${DESIGNER_PLUGIN_DIR}/${designer_module}${d}.dll)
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
            ${INSTALL_LIBDIR}/cmake/${name}/${name}OtherQt.cmake
            ${INSTALL_LIBDIR}/cmake/${name}/${name}Toolchain.cmake
            ${INSTALL_LIBDIR}/cmake/${name}/${name}Targets-release.cmake
            ${INSTALL_LIBDIR}/cmake/${name}/${name}Targets-debug.cmake
            ${INSTALL_LIBDIR}/pkgconfig/${name}.pc
            ${INSTALL_LIBDIR}/pkgconfig/${name}${d}.pc
            ${QMAKE_MODULE_DIR_${major}}/${module_file}.pri
            ${designer_modules})
        if(NOT EXISTS ${PREFIX}/${installed})
            message(FATAL_ERROR "not installed: ${installed}")
        endif()
    endforeach()

    package_check_qt_minimum(${name} ${major} ${QMAKE_MODULE_DIR_${major}}/${module_file}.pri)

    # Each DLL is the one its name says, linked against Qt MAJOR for
    # Windows alone, and its version resource says so too; each .pc file
    # links its own configuration's library.
    string(REPLACE "." ", " file_version "${PROJECT_VERSION}, 0")
    foreach(library ${name} ${name}${d})
        package_run(COMMAND ${OBJDUMP} -p ${PREFIX}/${INSTALL_BINDIR}/${library}.dll)
        if(NOT PACKAGE_OUTPUT MATCHES "\nName[ \t]+[0-9a-f]+ ${library}\\.dll\n"
                OR NOT PACKAGE_OUTPUT MATCHES "DLL Name: Qt${major}Widgets\\.dll"
                OR PACKAGE_OUTPUT MATCHES "DLL Name: Qt${other}")
            message(FATAL_ERROR "${library}.dll is not a DLL named so that uses Qt${major}Widgets.dll alone:\n${PACKAGE_OUTPUT}")
        endif()
        package_run(COMMAND ${RC_COMPILER} -i ${PREFIX}/${INSTALL_BINDIR}/${library}.dll -J coff -O rc)
        foreach(line "FILEVERSION ${file_version}" "VALUE \"ProductVersion\", \"${PROJECT_VERSION}\""
                "VALUE \"OriginalFilename\", \"${library}.dll\"")
            string(FIND "${PACKAGE_OUTPUT}" "${line}" found)
            if(found EQUAL -1)
                message(FATAL_ERROR "${library}.dll's version resource lacks ${line}:\n${PACKAGE_OUTPUT}")
            endif()
        endforeach()
        file(STRINGS ${PREFIX}/${INSTALL_LIBDIR}/pkgconfig/${library}.pc libs REGEX "^Libs:")
        if(NOT libs MATCHES " -l${library}$")
            message(FATAL_ERROR "${library}.pc does not link ${library}: ${libs}")
        endif()
    endforeach()
endforeach()

file(WRITE ${PREFIX_FACTS} "# Written by install-windows.cmake\n")
foreach(major IN LISTS PACKAGE_MAJORS)
    file(APPEND ${PREFIX_FACTS}
        "set(QMAKE_${major} \"${QMAKE_${major}}\")\n"
        "set(QMAKE_MODULE_DIR_${major} \"${QMAKE_MODULE_DIR_${major}}\")\n")
endforeach()
foreach(major IN LISTS PACKAGE_MAJORS)
    package_lower_case_name(module_file qt_lib_directx11widget ${major})
    message(STATUS "Qt ${major}'s qmake module: ${QMAKE_MODULE_DIR_${major}}/${module_file}.pri")
endforeach()
list(LENGTH major_files count)
list(JOIN PACKAGE_MAJORS " and " majors)
message(STATUS "installed ${count} files of Qt ${majors} into ${PREFIX}, none of them by "
    "builds of two Qt majors; the ${shared_count} that both configurations of a Qt major install "
    "are the same from either")
