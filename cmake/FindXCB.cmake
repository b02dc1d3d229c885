# Finds the X protocol C binding, libxcb, through pkg-config:
#   find_package(XCB)
# sets XCB_FOUND and makes the imported target XCB::XCB.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
    pkg_check_modules(PC_XCB QUIET xcb)
endif()
find_path(XCB_INCLUDE_DIR xcb/xcb.h HINTS ${PC_XCB_INCLUDE_DIRS})
find_library(XCB_LIBRARY xcb HINTS ${PC_XCB_LIBRARY_DIRS})

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(XCB REQUIRED_VARS XCB_LIBRARY XCB_INCLUDE_DIR
    VERSION_VAR PC_XCB_VERSION)
mark_as_advanced(XCB_INCLUDE_DIR XCB_LIBRARY)

if(XCB_FOUND AND NOT TARGET XCB::XCB)
    add_library(XCB::XCB UNKNOWN IMPORTED)
    set_target_properties(XCB::XCB PROPERTIES
        IMPORTED_LOCATION "${XCB_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${XCB_INCLUDE_DIR}")
endif()
