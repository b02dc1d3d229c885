# Builds the CMake host in tests/consumer for Qt QT_MAJOR against the
# prefix that holds both builds, and runs it.
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)

set(build ${WORK_DIR}/cmake-consumer-qt${QT_MAJOR})
file(REMOVE_RECURSE ${build})
# A sanitizer build's library needs its runtime loaded first: the consumer
# is then built with the same flags.
string(REPLACE ";" " " flags "${SANITIZER_FLAGS}")
package_run(COMMAND ${CMAKE_COMMAND} -S ${TESTS_SOURCE_DIR}/consumer -B ${build}
    -G ${CMAKE_GENERATOR_USED}
    -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${flags}"
    -DCONSUMER_QT_MAJOR=${QT_MAJOR})
package_run(COMMAND ${CMAKE_COMMAND} --build ${build})
package_run_program(${build}/consumer ${QT_MAJOR})
