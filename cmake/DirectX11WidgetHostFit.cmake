# What a host needs to use this build, which every package file asks for
# and the Windows release archive's name says: the Qt and the toolchain.
# Included by the top-level CMakeLists.txt once Qt is found.
#
# The Qt: the major and minor version of the Qt this build uses, or a later
# minor (the library may use what that Qt added; on Linux it references
# that Qt's symbol versions, which older Qts lack).
set(DIRECTX11WIDGET_QT_VERSION ${${DIRECTX11WIDGET_QT}Core_VERSION})
string(REGEX MATCH "^[0-9]+\\.[0-9]+" DIRECTX11WIDGET_HOST_QT_MINIMUM ${DIRECTX11WIDGET_QT_VERSION})

# The toolchain's family: MSVC's (cl, clang-cl) and the GNU toolchains'
# (GCC, Clang; on Windows mingw-w64) C++ run-time libraries and name
# mangling differ, so a host of one cannot link a library built with the
# other. DIRECTX11WIDGET_TOOLCHAIN names the toolchain, and
# DIRECTX11WIDGET_QT_KIT the kind of Qt kit it fits (Qt calls mingw-w64's
# kits MinGW).
if(CMAKE_CXX_COMPILER_ID STREQUAL "MSVC" OR CMAKE_CXX_SIMULATE_ID STREQUAL "MSVC")
    set(DIRECTX11WIDGET_TOOLCHAIN_FAMILY MSVC)
    set(DIRECTX11WIDGET_QT_KIT MSVC)
else()
    set(DIRECTX11WIDGET_TOOLCHAIN_FAMILY GNU)
    if(WIN32)
        set(DIRECTX11WIDGET_QT_KIT MinGW)
    else()
        set(DIRECTX11WIDGET_QT_KIT GCC)
    endif()
endif()
string(REPLACE "GNU" "GCC" DIRECTX11WIDGET_COMPILER ${CMAKE_CXX_COMPILER_ID})
if(CMAKE_CXX_SIMULATE_ID STREQUAL "MSVC")
    set(DIRECTX11WIDGET_COMPILER clang-cl)
endif()
set(DIRECTX11WIDGET_TOOLCHAIN "${DIRECTX11WIDGET_COMPILER} ${CMAKE_CXX_COMPILER_VERSION}")
if(MINGW)
    string(PREPEND DIRECTX11WIDGET_TOOLCHAIN "mingw-w64 ")
endif()

# The kits that fit: of the build's kind and Qt major, its Qt minor or a
# later one, and a compiler at least as new as the build's, whose C++
# run-time library has everything that the library's references. MSVC
# counts by its major and minor version, the others by their major.
if(CMAKE_CXX_COMPILER_ID STREQUAL "MSVC")
    string(REGEX MATCH "^[0-9]+\\.[0-9]+" DIRECTX11WIDGET_COMPILER_VERSION ${CMAKE_CXX_COMPILER_VERSION})
else()
    string(REGEX MATCH "^[0-9]+" DIRECTX11WIDGET_COMPILER_VERSION ${CMAKE_CXX_COMPILER_VERSION})
endif()
set(DIRECTX11WIDGET_FITTING_KITS "")
if(WIN32)
    set(DIRECTX11WIDGET_FITTING_KITS "${DIRECTX11WIDGET_QT_KIT} kits of ")
endif()
string(APPEND DIRECTX11WIDGET_FITTING_KITS
    "Qt ${DIRECTX11WIDGET_HOST_QT_MINIMUM} or a later Qt ${DIRECTX11WIDGET_QT_MAJOR} with "
    "${DIRECTX11WIDGET_COMPILER} ${DIRECTX11WIDGET_COMPILER_VERSION} or newer")
