# Takes a release archive as a user does: unpacks it into a new folder,
# checks that it holds what the release promises, and builds and runs the
# CMake host (tests/consumer), the qmake host (tests/form-consumer) and the
# archive's own copy of examples/minimal against the unpacked folder alone,
# with nothing else of the library on any search path. On Windows (an
# archive made on Linux) the archive holds the Release and the Debug build,
# the CMake host is built with each build type and imports the DLL of its
# own, and the hosts run under Wine with the library's DLLs from the
# archive.
#   cmake -DFACTS=<build>/archive-facts.cmake -DARCHIVE=<file>
#         -DARCHIVE_WORK_DIR=<new folder> -P archive.cmake
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)
set(WORK_DIR ${ARCHIVE_WORK_DIR})
file(REMOVE_RECURSE ${WORK_DIR})
file(ARCHIVE_EXTRACT INPUT ${ARCHIVE} DESTINATION ${WORK_DIR}/unpacked)

# One folder, named as the archive.
file(GLOB unpacked LIST_DIRECTORIES true ${WORK_DIR}/unpacked/*)
get_filename_component(archive_name ${ARCHIVE} NAME)
string(REGEX REPLACE "\\.(zip|tar\\.gz)$" "" archive_name "${archive_name}")
if(NOT unpacked STREQUAL "${WORK_DIR}/unpacked/${archive_name}")
    message(FATAL_ERROR "${ARCHIVE} does not hold the one folder ${archive_name}: ${unpacked}")
endif()
set(PREFIX ${unpacked})

# What the release holds, found as a user finds it.
set(major ${OWN_QT_MAJOR})
package_library_name(name ${major})
package_lower_case_name(module_file qt_lib_directx11widget ${major})
package_lower_case_name(designer_module directx11widgetplugin ${major})
if(PACKAGE_WINDOWS)
    set(libraries ${INSTALL_BINDIR}/${name}.dll ${INSTALL_BINDIR}/${name}${DEBUG_POSTFIX}.dll
        lib/lib${name}.a lib/lib${name}${DEBUG_POSTFIX}.a)
    set(designer_modules ${designer_module}.dll ${designer_module}${DEBUG_POSTFIX}.dll)
else()
    set(libraries lib*/lib${name}.so.*)
    set(designer_modules lib${designer_module}.so)
endif()
# The README, the CHANGELOG, the licence file when the project has one, and
# the example's source, where the platform keeps them.
file(GLOB licence RELATIVE ${SOURCE_DIR} LIST_DIRECTORIES false
    ${SOURCE_DIR}/LICENSE* ${SOURCE_DIR}/LICENCE* ${SOURCE_DIR}/COPYING*)
set(example ${PREFIX}/${ARCHIVE_DOCDIR}/examples/minimal)
foreach(pattern ${libraries}
        ${ARCHIVE_DOCDIR}/README.md
        ${ARCHIVE_DOCDIR}/CHANGELOG.md
        ${licence}
        ${ARCHIVE_DOCDIR}/examples/minimal/CMakeLists.txt
        ${ARCHIVE_DOCDIR}/examples/minimal/main.cpp
        include/${name}/DirectX11Widget.h
        include/${name}/DirectX11HostInterfaceDefaults.h
        lib*/cmake/${name}/${name}Config.cmake
        lib*/pkgconfig/${name}.pc
        share/doc/${name}/html/index.html)
    file(GLOB found ${PREFIX}/${pattern})
    if(NOT found)
        message(FATAL_ERROR "${archive_name} holds no ${pattern}")
    endif()
endforeach()
foreach(file ${module_file}.pri ${designer_modules})
    file(GLOB_RECURSE found ${PREFIX}/${file})
    if(NOT found)
        message(FATAL_ERROR "${archive_name} holds no ${file}")
    endif()
endforeach()

package_cmake_host(${major})
# QMAKEPATH names the folder above the module file's mkspecs/modules.
file(GLOB_RECURSE module ${PREFIX}/${module_file}.pri)
get_filename_component(qmakepath ${module} DIRECTORY)
get_filename_component(qmakepath ${qmakepath}/../.. ABSOLUTE)
package_qmake_host(${major} ${OWN_QMAKE} ${qmakepath})
package_example_host(${major} ${example})
message(STATUS "${archive_name}: the CMake host, the qmake host and the archive's example build against it alone and run")
