# Builds the CMake host in tests/consumer for Qt QT_MAJOR against the
# prefix that holds both builds, and runs it. On Windows, where the prefix
# holds the Release and the Debug build, the host is built in each
# configuration and must load the library of its own.
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)
package_host_options(host_options ${QT_MAJOR})
package_library_name(name ${QT_MAJOR})

if(PACKAGE_WINDOWS)
    set(configurations Release Debug)
else()
    set(configurations Release)
endif()
foreach(configuration IN LISTS configurations)
    set(build ${WORK_DIR}/cmake-consumer-qt${QT_MAJOR}-${configuration})
    file(REMOVE_RECURSE ${build})
    # A sanitizer build's library needs its runtime loaded first: the
    # consumer is then built with the same flags.
    string(REPLACE ";" " " flags "${SANITIZER_FLAGS}")
    package_run(COMMAND ${CMAKE_COMMAND} -S ${TESTS_SOURCE_DIR}/consumer -B ${build}
        -G ${CMAKE_GENERATOR_USED}
        ${host_options}
        -DCMAKE_BUILD_TYPE=${configuration}
        "-DCMAKE_CXX_FLAGS=${flags}"
        -DCONSUMER_QT_MAJOR=${QT_MAJOR})
    package_run(COMMAND ${CMAKE_COMMAND} --build ${build})
    if(PACKAGE_WINDOWS)
        set(dll ${name}.dll)
        if(configuration STREQUAL "Debug")
            set(dll ${name}${DEBUG_POSTFIX}.dll)
        endif()
        package_check_windows_imports(${build}/consumer.exe ${dll} ${QT_MAJOR})
        package_run_under_wine(${build}/consumer.exe ${QT_MAJOR} ${PREFIX}/${INSTALL_BINDIR})
        message(STATUS "${configuration}: ${PACKAGE_OUTPUT}")
    else()
        package_run_program(${build}/consumer ${QT_MAJOR})
    endif()
endforeach()
