# One program cannot use two Qt versions. A host that includes this project
# (add_subdirectory, FetchContent) has the library built against the Qt that
# DIRECTX11WIDGET_QT_MAJOR names, 5 unless the host sets it. A host that
# has found the other Qt before including this project is stopped here,
# before Qt's own configuration fails with errors that do not say why, by
# the same check as the installed package's (DirectX11WidgetOtherQt.cmake.in),
# written into DIRECTX11WIDGET_PACKAGE_DIR for the package too. Included by
# the top-level CMakeLists.txt before it finds Qt.
set(DIRECTX11WIDGET_PACKAGE_DIR ${PROJECT_BINARY_DIR}/packaging)
set(DIRECTX11WIDGET_OTHER_QT_CHECK ${DIRECTX11WIDGET_PACKAGE_DIR}/${DIRECTX11WIDGET_NAME}OtherQt.cmake)
configure_file(${PROJECT_SOURCE_DIR}/cmake/DirectX11WidgetOtherQt.cmake.in
    ${DIRECTX11WIDGET_OTHER_QT_CHECK} @ONLY)
include(${DIRECTX11WIDGET_OTHER_QT_CHECK})
if(DEFINED _directx11widget_refusal)
    message(FATAL_ERROR "${_directx11widget_refusal}")
endif()
