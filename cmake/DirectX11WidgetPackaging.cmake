# What the install holds, and the files through which hosts find it: the
# library with its headers, the CMake package, the pkg-config file and the
# qmake module. Included by the top-level CMakeLists.txt after the library's
# target exists. Generated files go into DIRECTX11WIDGET_PACKAGE_DIR, where
# DirectX11WidgetHostQt.cmake has written the check for the other Qt; each
# asks for what DirectX11WidgetHostFit.cmake says a host needs.
include(CMakePackageConfigHelpers)

# The DLL goes into bin, its import library and the shared object into lib.
install(TARGETS DirectX11Widget_MD
    EXPORT DirectX11WidgetTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    PUBLIC_HEADER DESTINATION ${DIRECTX11WIDGET_INSTALL_INCLUDEDIR})
if(MSVC)
    # The debugger's symbols beside the DLL, for the configurations that
    # have them.
    install(FILES $<TARGET_PDB_FILE:DirectX11Widget_MD> DESTINATION ${CMAKE_INSTALL_BINDIR} OPTIONAL)
endif()

# CMake: find_package(DirectX11Widget_MD) and the target
# DirectX11Widget_MD::DirectX11Widget_MD, _Qt6 in both for the Qt 6 build.
# The exported files name every path relative to their own folder, so the
# installed tree can move.
install(EXPORT DirectX11WidgetTargets
    NAMESPACE ${DIRECTX11WIDGET_NAME}::
    FILE ${DIRECTX11WIDGET_NAME}Targets.cmake
    DESTINATION ${DIRECTX11WIDGET_INSTALL_CMAKEDIR})
configure_package_config_file(
    ${PROJECT_SOURCE_DIR}/cmake/DirectX11Widget_MDConfig.cmake.in
    ${DIRECTX11WIDGET_PACKAGE_DIR}/${DIRECTX11WIDGET_NAME}Config.cmake
    INSTALL_DESTINATION ${DIRECTX11WIDGET_INSTALL_CMAKEDIR}
    NO_SET_AND_CHECK_MACRO
    NO_CHECK_REQUIRED_COMPONENTS_MACRO)
write_basic_package_version_file(
    ${DIRECTX11WIDGET_PACKAGE_DIR}/${DIRECTX11WIDGET_NAME}ConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
set(toolchain_check ${DIRECTX11WIDGET_PACKAGE_DIR}/${DIRECTX11WIDGET_NAME}Toolchain.cmake)
configure_file(${PROJECT_SOURCE_DIR}/cmake/DirectX11WidgetToolchain.cmake.in ${toolchain_check} @ONLY)
set(package_files
    ${DIRECTX11WIDGET_PACKAGE_DIR}/${DIRECTX11WIDGET_NAME}Config.cmake
    ${DIRECTX11WIDGET_PACKAGE_DIR}/${DIRECTX11WIDGET_NAME}ConfigVersion.cmake
    ${DIRECTX11WIDGET_OTHER_QT_CHECK}
    ${toolchain_check})
install(FILES ${package_files} DESTINATION ${DIRECTX11WIDGET_INSTALL_CMAKEDIR})

# pkg-config: DirectX11Widget_MD.pc (DirectX11Widget_MD_Qt6.pc; on Windows
# DirectX11Widget_MDd.pc for a Debug build, which links the Debug library).
# Its prefix is found from the file's own place (${pcfiledir}), so it moves
# with the tree too. Qt's CMake targets ask their users for
# position-independent code (Qt is built with reduced relocations); Qt 5's
# .pc files leave that out, so this one carries it.
function(directx11widget_pkgconfig_path variable path)
    if(IS_ABSOLUTE "${path}")
        set(${variable} "${path}" PARENT_SCOPE)
    else()
        set(${variable} "\${prefix}/${path}" PARENT_SCOPE)
    endif()
endfunction()
file(RELATIVE_PATH pkgconfig_to_prefix
    /prefix/${DIRECTX11WIDGET_INSTALL_PKGCONFIGDIR} /prefix)
string(REGEX REPLACE "/$" "" pkgconfig_to_prefix "${pkgconfig_to_prefix}")
directx11widget_pkgconfig_path(pkgconfig_libdir ${CMAKE_INSTALL_LIBDIR})
directx11widget_pkgconfig_path(pkgconfig_includedir ${DIRECTX11WIDGET_INSTALL_INCLUDEDIR})
get_target_property(qt_core_options ${DIRECTX11WIDGET_QT}::Core INTERFACE_COMPILE_OPTIONS)
if("-fPIC" IN_LIST qt_core_options)
    set(pkgconfig_cflags " -fPIC")
else()
    set(pkgconfig_cflags "")
endif()
if(DIRECTX11WIDGET_DEBUG_POSTFIX)
    set(pkgconfig_name ${DIRECTX11WIDGET_NAME}$<$<CONFIG:Debug>:${DIRECTX11WIDGET_DEBUG_POSTFIX}>)
else()
    set(pkgconfig_name ${DIRECTX11WIDGET_NAME})
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/DirectX11Widget_MD.pc.in
    ${DIRECTX11WIDGET_PACKAGE_DIR}/${DIRECTX11WIDGET_NAME}.pc.in @ONLY)
# One file for each configuration (the name may carry the configuration's
# postfix), from the file configured above.
set(pkgconfig_file ${DIRECTX11WIDGET_PACKAGE_DIR}/pkgconfig/$<CONFIG>/${pkgconfig_name}.pc)
file(GENERATE OUTPUT ${pkgconfig_file} INPUT ${DIRECTX11WIDGET_PACKAGE_DIR}/${DIRECTX11WIDGET_NAME}.pc.in)
install(FILES ${pkgconfig_file} DESTINATION ${DIRECTX11WIDGET_INSTALL_PKGCONFIGDIR})

# qmake: QT += directx11widget, through qt_lib_directx11widget.pri
# (qt_lib_directx11widget_qt6.pri) in Qt's module folder
# (DIRECTX11WIDGET_QMAKE_MODULE_DIR). The file names the library's folders
# relative to its own place ($$PWD); they are worked out when installing, so
# that an absolute module folder works with any prefix.
# The module fits a kit of the toolchain family it was built with: qmake's
# QMAKE_COMPILER names msvc for MSVC's and clang-cl's kits.
set(qmake_module_file ${DIRECTX11WIDGET_PACKAGE_DIR}/${DIRECTX11WIDGET_QMAKE_MODULE_FILE})
if(DIRECTX11WIDGET_TOOLCHAIN_FAMILY STREQUAL "MSVC")
    set(pri_toolchain_fits "contains(QMAKE_COMPILER, msvc)")
else()
    set(pri_toolchain_fits "!contains(QMAKE_COMPILER, msvc)")
endif()
install(CODE "
    set(module_dir \"${DIRECTX11WIDGET_QMAKE_MODULE_DIR}\")
    set(folders
        DIRECTX11WIDGET_PRI_LIBS \"${CMAKE_INSTALL_LIBDIR}\"
        DIRECTX11WIDGET_PRI_BINS \"${CMAKE_INSTALL_BINDIR}\"
        DIRECTX11WIDGET_PRI_INCLUDES \"${DIRECTX11WIDGET_INSTALL_INCLUDEDIR}\")
    set(DIRECTX11WIDGET_QT_MAJOR \"${DIRECTX11WIDGET_QT_MAJOR}\")
    set(DIRECTX11WIDGET_NAME \"${DIRECTX11WIDGET_NAME}\")
    set(DIRECTX11WIDGET_QMAKE_MODULE \"${DIRECTX11WIDGET_QMAKE_MODULE}\")
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
    set(DIRECTX11WIDGET_QT_VERSION \"${DIRECTX11WIDGET_QT_VERSION}\")
    set(DIRECTX11WIDGET_HOST_QT_MINIMUM \"${DIRECTX11WIDGET_HOST_QT_MINIMUM}\")
    set(DIRECTX11WIDGET_TOOLCHAIN \"${DIRECTX11WIDGET_TOOLCHAIN}\")
    set(DIRECTX11WIDGET_QT_KIT \"${DIRECTX11WIDGET_QT_KIT}\")
    set(DIRECTX11WIDGET_FITTING_KITS \"${DIRECTX11WIDGET_FITTING_KITS}\")
    set(DIRECTX11WIDGET_PRI_TOOLCHAIN_FITS \"${pri_toolchain_fits}\")
    set(template \"${PROJECT_SOURCE_DIR}/cmake/qt_lib_directx11widget.pri.in\")
    set(output \"${qmake_module_file}\")
")
install(CODE [[
    if(NOT IS_ABSOLUTE "${module_dir}")
        set(module_dir "${CMAKE_INSTALL_PREFIX}/${module_dir}")
    endif()
    while(folders)
        list(POP_FRONT folders variable folder)
        if(NOT IS_ABSOLUTE "${folder}")
            set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
        endif()
        file(RELATIVE_PATH ${variable} "${module_dir}" "${folder}")
        string(REGEX REPLACE "/$" "" ${variable} "${${variable}}")
    endwhile()
    configure_file("${template}" "${output}" @ONLY)
]])
install(FILES ${qmake_module_file} DESTINATION ${DIRECTX11WIDGET_QMAKE_MODULE_DIR})
