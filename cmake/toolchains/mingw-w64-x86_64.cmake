# Cross build for 64-bit Windows with Debian's mingw-w64 (package mingw-w64).
#
#   cmake -S . -B build-win \
#       -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#       -DCMAKE_PREFIX_PATH="$(tools/build-qt-windows.sh)"
#
# The Qt for Windows prefix is taken from CMAKE_PREFIX_PATH: every entry of it
# is added to CMAKE_FIND_ROOT_PATH, so that find_package(Qt5 ...) looks there
# and in the mingw sysroot, and never in the build machine's own /usr.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(_mingw x86_64-w64-mingw32)

# The posix thread model compilers: Qt's std::thread, std::mutex and friends
# need them (the unsuffixed names default to the win32 model).
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw} ${CMAKE_PREFIX_PATH})
# Programs (moc, uic, rcc, cmake's own helpers) run on the build machine;
# libraries, headers and packages come from the Windows roots only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
