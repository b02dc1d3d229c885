# Builds the host in tests/form-consumer for Qt QT_MAJOR with nothing but
# the compiler, uic and the flags that pkg-config gives for the library's
# .pc file in the prefix that holds both builds, and runs it.
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)
package_library_name(name ${QT_MAJOR})
package_other_major(other ${QT_MAJOR})

set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${INSTALL_LIBDIR}/pkgconfig)
package_run(COMMAND ${PKG_CONFIG_PROGRAM} --modversion ${name})
string(STRIP "${PACKAGE_OUTPUT}" version)
if(NOT version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "pkg-config --modversion ${name}: ${version}, not ${PROJECT_VERSION}")
endif()
package_run(COMMAND ${PKG_CONFIG_PROGRAM} --cflags ${name})
separate_arguments(cflags UNIX_COMMAND "${PACKAGE_OUTPUT}")
package_run(COMMAND ${PKG_CONFIG_PROGRAM} --libs ${name})
separate_arguments(libs UNIX_COMMAND "${PACKAGE_OUTPUT}")
if(NOT "-l${name}" IN_LIST libs OR NOT "-lQt${QT_MAJOR}Widgets" IN_LIST libs
        OR libs MATCHES "Qt${other}")
    message(FATAL_ERROR "pkg-config --libs ${name}: ${libs}")
endif()
package_run(COMMAND ${PKG_CONFIG_PROGRAM} --variable=libdir ${name})
string(STRIP "${PACKAGE_OUTPUT}" libdir)

# uic where Qt's own .pc files say its tools are.
if(QT_MAJOR EQUAL 5)
    package_run(COMMAND ${PKG_CONFIG_PROGRAM} --variable=host_bins Qt5Core)
else()
    package_run(COMMAND ${PKG_CONFIG_PROGRAM} --variable=libexecdir Qt${QT_MAJOR}Core)
endif()
string(STRIP "${PACKAGE_OUTPUT}" qt_tools)

set(build ${WORK_DIR}/pkgconfig-consumer-qt${QT_MAJOR})
file(REMOVE_RECURSE ${build})
file(MAKE_DIRECTORY ${build})
set(source ${TESTS_SOURCE_DIR}/form-consumer)
package_run(COMMAND ${qt_tools}/uic ${source}/HostDialog.ui -o ${build}/ui_HostDialog.h)
package_run(COMMAND ${CXX_COMPILER} -std=c++17 ${SANITIZER_FLAGS} ${cflags} -I${build}
    ${source}/main.cpp -o ${build}/form-consumer ${libs} -Wl,-rpath,${libdir})
package_run_program(${build}/form-consumer ${QT_MAJOR})
