# Builds the host in tests/form-consumer for Qt QT_MAJOR with nothing but
# the compiler, uic and the flags that pkg-config gives for the library's
# .pc file in the prefix that holds both builds, and runs it. A host of this
# build's Qt major names that Qt's .pc files too, as a host of a Qt outside
# the system's folders does.
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)
package_library_name(name ${QT_MAJOR})
package_other_major(other ${QT_MAJOR})

set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${INSTALL_LIBDIR}/pkgconfig)
if(QT_MAJOR EQUAL OWN_QT_MAJOR)
    set(ENV{PKG_CONFIG_PATH} "$ENV{PKG_CONFIG_PATH}:${OWN_QT_LIBDIR}/pkgconfig")
endif()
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

# A file compiled with this Qt's headers against the other Qt's build of the
# library stops at once, with an error that names both Qt majors and the
# package to use: through pkg-config, as in
#   c++ main.cpp $(pkg-config --cflags --libs Qt5Widgets DirectX11Widget_MD_Qt6)
# with the library's header included after Qt's and before, and in a build
# by hand that puts the other build's include folder beside this Qt's.
# The other build asks for its own Qt, which pkg-config must find for the
# flags to be given at all.
package_library_name(other_name ${other})
if(other EQUAL OWN_QT_MAJOR)
    set(ENV{PKG_CONFIG_PATH} "$ENV{PKG_CONFIG_PATH}:${OWN_QT_LIBDIR}/pkgconfig")
endif()
set(mixed ${WORK_DIR}/pkgconfig-mixed-qt${QT_MAJOR})
file(REMOVE_RECURSE ${mixed})
set(program_body "int main(int argc, char **argv)\n{\n    QApplication application(argc, argv);\n    DirectX11Widget view;\n    return 0;\n}\n")
file(WRITE ${mixed}/qt-first.cpp
    "#include <QtWidgets/qapplication.h>\n#include <DirectX11Widget.h>\n${program_body}")
file(WRITE ${mixed}/library-first.cpp
    "#include <DirectX11Widget.h>\n#include <QtWidgets/qapplication.h>\n${program_body}")
package_run(COMMAND ${PKG_CONFIG_PROGRAM} --cflags --libs Qt${QT_MAJOR}Widgets ${other_name})
separate_arguments(mixed_flags UNIX_COMMAND "${PACKAGE_OUTPUT}")
package_run(COMMAND ${PKG_CONFIG_PROGRAM} --cflags Qt${QT_MAJOR}Widgets)
separate_arguments(qt_cflags UNIX_COMMAND "${PACKAGE_OUTPUT}")
set(expected_error
    "These are the headers of ${other_name}, the DirectX11Widget library built against Qt ${other}, but this file is compiled with the headers of Qt ${QT_MAJOR}, and one program cannot use both"
    "With Qt ${QT_MAJOR} use ${name}: pkg-config ${name}")
foreach(unit qt-first library-first)
    package_expect_failure(NAME "pkg-config Qt${QT_MAJOR}Widgets ${other_name}, ${unit}"
        EXPECT ${expected_error}
        COMMAND ${CXX_COMPILER} -std=c++17 ${mixed}/${unit}.cpp ${mixed_flags} -o ${mixed}/${unit})
endforeach()
package_expect_failure(NAME "Qt ${QT_MAJOR}'s headers by hand with ${other_name}'s"
    EXPECT ${expected_error}
    COMMAND ${CXX_COMPILER} -std=c++17 -c ${mixed}/qt-first.cpp ${qt_cflags}
        -I${PREFIX}/include/${other_name} -o ${mixed}/by-hand.o)
