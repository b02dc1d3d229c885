# The names that hosts see, and the numbers and suffixes in them. Included
# by the top-level CMakeLists.txt before it finds Qt.
#
# The Qt 5 build keeps the library's own names; the
# Qt 6 build carries the suffix _Qt6 alike in each of them: the library file
# (libDirectX11Widget_MD_Qt6.so, DirectX11Widget_MD_Qt6.dll), the CMake
# package and its target (DirectX11Widget_MD_Qt6::DirectX11Widget_MD_Qt6),
# the pkg-config name and the include folder, so that both builds install
# into one prefix side by side. The qmake module is directx11widget in both.
# Its file and the Designer module carry the suffix in lower case
# (qt_lib_directx11widget_qt6.pri, directx11widgetplugin_qt6.dll): where
# each Qt's mkspecs and plugins lie in its own prefix (on Windows), the two
# Qts' module folders and Designer plugin folders under another prefix are
# one folder each. qmake reads every qt_*.pri file of a module folder and
# Designer every module of a plugin folder, whatever their names. The CMake
# target DirectX11Widget::Widget is one name in both too: both packages
# define it beside their own, so that a host that builds with either Qt
# links one name.
if(DIRECTX11WIDGET_QT_MAJOR STREQUAL "5")
    set(DIRECTX11WIDGET_NAME_SUFFIX "")
    set(DIRECTX11WIDGET_OTHER_QT_NAME_SUFFIX _Qt6)
else()
    set(DIRECTX11WIDGET_NAME_SUFFIX _Qt${DIRECTX11WIDGET_QT_MAJOR})
    set(DIRECTX11WIDGET_OTHER_QT_NAME_SUFFIX "")
endif()
set(DIRECTX11WIDGET_NAME DirectX11Widget_MD${DIRECTX11WIDGET_NAME_SUFFIX})
set(DIRECTX11WIDGET_OTHER_QT_NAME DirectX11Widget_MD${DIRECTX11WIDGET_OTHER_QT_NAME_SUFFIX})
set(DIRECTX11WIDGET_QMAKE_MODULE directx11widget)
set(DIRECTX11WIDGET_VERSIONLESS_TARGET DirectX11Widget::Widget)
string(TOLOWER qt_lib_${DIRECTX11WIDGET_QMAKE_MODULE}${DIRECTX11WIDGET_NAME_SUFFIX}.pri
    DIRECTX11WIDGET_QMAKE_MODULE_FILE)
string(TOLOWER directx11widgetplugin${DIRECTX11WIDGET_NAME_SUFFIX}
    DIRECTX11WIDGET_DESIGNER_MODULE_NAME)
# The version of the library's binary interface, the shared object's
# SONAME: raised when that interface changes, not with the project's version.
set(DIRECTX11WIDGET_SOVERSION 1)

# Windows builds tell Debug and Release files apart by a "d" at the end of
# the name, as Qt's own do (Qt5Cored.dll): DirectX11Widget_MDd.dll and its
# import library, the Designer module directx11widgetplugind.dll, and the
# pkg-config file DirectX11Widget_MDd.pc, so that both configurations build
# and install side by side. qmake adds the same "d" itself when it links a
# module in a debug build.
if(WIN32)
    set(DIRECTX11WIDGET_DEBUG_POSTFIX d)
else()
    set(DIRECTX11WIDGET_DEBUG_POSTFIX "")
endif()
