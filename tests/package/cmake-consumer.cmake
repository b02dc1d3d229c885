# Builds the CMake host in tests/consumer for Qt QT_MAJOR against the
# prefix that holds both builds, and runs it (package_cmake_host).
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)
package_cmake_host(${QT_MAJOR})
