# One program cannot use two Qt versions. A host that includes this project
# (add_subdirectory, FetchContent) has the library built against the Qt that
# DIRECTX11WIDGET_QT_MAJOR names, 5 unless the host sets it. A host of the
# other Qt is stopped here with a message that names the option, before
# Qt's own configuration fails, or links both, with errors that do not:
# - a host that has found the other Qt before including this project;
# - a host that looks for the other Qt after including it, in the folder
#   that includes it (every search for Qt N reads QtNCore_DIR).
# Included by the top-level CMakeLists.txt before it finds Qt.
string(CONCAT directx11widget_other_qt_advice
    "one program cannot use both. To build ${PROJECT_NAME} against Qt "
    "${DIRECTX11WIDGET_OTHER_QT_MAJOR}, set DIRECTX11WIDGET_QT_MAJOR to "
    "${DIRECTX11WIDGET_OTHER_QT_MAJOR} before including it: "
    "set(DIRECTX11WIDGET_QT_MAJOR ${DIRECTX11WIDGET_OTHER_QT_MAJOR}) before "
    "add_subdirectory() or FetchContent_MakeAvailable().")

if(TARGET Qt${DIRECTX11WIDGET_OTHER_QT_MAJOR}::Core AND NOT TARGET Qt${DIRECTX11WIDGET_QT_MAJOR}::Core)
    message(FATAL_ERROR
        "This project uses Qt ${DIRECTX11WIDGET_OTHER_QT_MAJOR}, but DIRECTX11WIDGET_QT_MAJOR is "
        "${DIRECTX11WIDGET_QT_MAJOR}: ${PROJECT_NAME} would be built against Qt "
        "${DIRECTX11WIDGET_QT_MAJOR}, and ${directx11widget_other_qt_advice}")
endif()

if(NOT PROJECT_IS_TOP_LEVEL)
    get_directory_property(directx11widget_including_dir PARENT_DIRECTORY)
    set_property(GLOBAL PROPERTY DIRECTX11WIDGET_INCLUDING_DIR "${directx11widget_including_dir}")
    string(CONCAT directx11widget_message
        "This project looks for Qt ${DIRECTX11WIDGET_OTHER_QT_MAJOR} after including "
        "${PROJECT_NAME}, which DIRECTX11WIDGET_QT_MAJOR (${DIRECTX11WIDGET_QT_MAJOR}) builds "
        "against Qt ${DIRECTX11WIDGET_QT_MAJOR}, and ${directx11widget_other_qt_advice}")
    set_property(GLOBAL PROPERTY DIRECTX11WIDGET_OTHER_QT_MESSAGE "${directx11widget_message}")
    function(directx11widget_stop_other_qt variable access)
        get_property(including_dir GLOBAL PROPERTY DIRECTX11WIDGET_INCLUDING_DIR)
        if(access MATCHES "READ_ACCESS$" AND CMAKE_CURRENT_SOURCE_DIR STREQUAL including_dir)
            get_property(text GLOBAL PROPERTY DIRECTX11WIDGET_OTHER_QT_MESSAGE)
            message(FATAL_ERROR "${text}")
        endif()
    endfunction()
    variable_watch(Qt${DIRECTX11WIDGET_OTHER_QT_MAJOR}Core_DIR directx11widget_stop_other_qt)
    unset(directx11widget_including_dir)
    unset(directx11widget_message)
endif()
unset(directx11widget_other_qt_advice)
