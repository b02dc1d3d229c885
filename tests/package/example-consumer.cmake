# Builds the example in examples/minimal for Qt QT_MAJOR against the prefix
# that holds both builds, and runs its check (package_example_host).
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)
package_example_host(${QT_MAJOR})
