# Installs the build under test and a second build of the library, against
# the other Qt major, into one prefix, and checks that the two leave each
# other alone. The second build is minimal (no tests, examples or
# benchmarks) and lives inside the build tree; it is configured once and
# then rebuilt as the sources change. The other package tests use the
# prefix (CTest fixture "package").
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)

set(other_build ${WORK_DIR}/qt${OTHER_QT_MAJOR}-library)
package_build_library(${other_build}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DDIRECTX11WIDGET_QT_MAJOR=${OTHER_QT_MAJOR}
    -DDIRECTX11WIDGET_SANITIZE=${SANITIZE})

file(REMOVE_RECURSE ${PREFIX})
package_run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
file(STRINGS ${BUILD_DIR}/install_manifest.txt own_files)
package_run(COMMAND ${CMAKE_COMMAND} --install ${other_build} --prefix ${PREFIX})
file(STRINGS ${other_build}/install_manifest.txt other_files)

# Neither install writes a file of the other.
package_check_apart("both builds install" own_files other_files)

load_cache(${other_build} READ_WITH_PREFIX other_
    DIRECTX11WIDGET_QMAKE_EXECUTABLE DIRECTX11WIDGET_QMAKE_MODULE_DIR DIRECTX11WIDGET_INSTALL_DOCS)
set(QMAKE_${OWN_QT_MAJOR} ${OWN_QMAKE})
set(QMAKE_MODULE_DIR_${OWN_QT_MAJOR} ${OWN_QMAKE_MODULE_DIR})
set(QMAKE_${OTHER_QT_MAJOR} ${other_DIRECTX11WIDGET_QMAKE_EXECUTABLE})
set(QMAKE_MODULE_DIR_${OTHER_QT_MAJOR} ${other_DIRECTX11WIDGET_QMAKE_MODULE_DIR})
set(INSTALL_DOCS_${OWN_QT_MAJOR} ${INSTALL_DOCS})
set(INSTALL_DOCS_${OTHER_QT_MAJOR} ${other_DIRECTX11WIDGET_INSTALL_DOCS})

# Each build's files under its own names, each library linked against its
# own Qt only, each package file asking for that Qt; the API documentation
# too, where a build installs it.
foreach(major 5 6)
    package_library_name(name ${major})
    package_other_major(other ${major})
    package_lower_case_name(module_file qt_lib_directx11widget ${major})
    set(library ${INSTALL_LIBDIR}/lib${name}.so.${SOVERSION})
    set(docs "")
    if(INSTALL_DOCS_${major})
        set(docs ${INSTALL_DATAROOTDIR}/doc/${name}/html/index.html)
    endif()
    foreach(installed
            ${library}
            ${INSTALL_LIBDIR}/lib${name}.so
            include/${name}/DirectX11Widget.h
            include/${name}/DirectX11HostInterfaces.h
            include/${name}/DirectX11HostInterfaceDefaults.h
            include/${name}/DirectX11WidgetQtMajor.h
            ${docs}
            ${INSTALL_LIBDIR}/cmake/${name}/${name}Config.cmake
            ${INSTALL_LIBDIR}/cmake/${name}/${name}ConfigVersion.cmake
            ${INSTALL_LIBDIR}/cmake/${name}/${name}Targets.cmake
            ${INSTALL_LIBDIR}/cmake/${name}/${name}OtherQt.cmake
            ${INSTALL_LIBDIR}/cmake/${name}/${name}Toolchain.cmake
            ${INSTALL_LIBDIR}/pkgconfig/${name}.pc
            ${QMAKE_MODULE_DIR_${major}}/${module_file}.pri)
        if(NOT EXISTS ${PREFIX}/${installed})
            message(FATAL_ERROR "not installed: ${installed}")
        endif()
    endforeach()
    package_check_qt_minimum(${name} ${major} ${QMAKE_MODULE_DIR_${major}}/${module_file}.pri)
    package_run(COMMAND readelf --dynamic ${PREFIX}/${library})
    if(NOT PACKAGE_OUTPUT MATCHES "\\[lib${name}\\.so\\.${SOVERSION}\\]"
            OR NOT PACKAGE_OUTPUT MATCHES "\\[libQt${major}Widgets\\.so"
            OR PACKAGE_OUTPUT MATCHES "libQt${other}")
        message(FATAL_ERROR "lib${name} is not a Qt ${major} library named lib${name}.so.${SOVERSION}:\n${PACKAGE_OUTPUT}")
    endif()
endforeach()

file(WRITE ${PREFIX_FACTS} "# Written by install.cmake\n")
foreach(major 5 6)
    file(APPEND ${PREFIX_FACTS}
        "set(QMAKE_${major} \"${QMAKE_${major}}\")\n"
        "set(QMAKE_MODULE_DIR_${major} \"${QMAKE_MODULE_DIR_${major}}\")\n")
endforeach()
list(LENGTH own_files own_count)
list(LENGTH other_files other_count)
message(STATUS "installed ${own_count} + ${other_count} files into ${PREFIX}, none of them by both builds")
