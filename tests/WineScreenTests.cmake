# Tests of the Windows build that look at what the X server shows and send it
# real input: they run under Wine on a private Xvfb through
# run-with-screen-agent.sh, which answers the program's requests from the
# Linux side. Only for a Windows build made on a Linux machine with Wine.
if(NOT (WIN32 AND CMAKE_HOST_UNIX AND TARGET DirectX11StandIn))
    return()
endif()
find_program(DIRECTX11WIDGET_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(DIRECTX11WIDGET_WINE64 wine64)
find_program(DIRECTX11WIDGET_IMPORT import)
find_program(DIRECTX11WIDGET_XDOTOOL xdotool)
if(NOT (DIRECTX11WIDGET_WINE64 AND DIRECTX11WIDGET_IMPORT AND DIRECTX11WIDGET_XDOTOOL))
    message(STATUS "Wine, ImageMagick's import or xdotool not found: the on-screen Wine tests are not run")
    return()
endif()

# The folders of the DLLs the programs load: Qt's, the mingw-w64 runtime's
# (libstdc++, libgcc, libwinpthread) and the library's.
get_target_property(qt_core_dll ${DIRECTX11WIDGET_QT}::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin_dir ${qt_core_dll} DIRECTORY)
get_filename_component(qt_plugin_dir ${qt_bin_dir}/../plugins ABSOLUTE)
set(wine_dll_dirs ${qt_bin_dir})
foreach(runtime libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(runtime_dir ${runtime_path} DIRECTORY)
    get_filename_component(runtime_dir ${runtime_dir} ABSOLUTE)
    list(APPEND wine_dll_dirs ${runtime_dir})
endforeach()
list(APPEND wine_dll_dirs $<TARGET_FILE_DIR:DirectX11Widget_MD>)
list(JOIN wine_dll_dirs : wine_dll_path)

set(DIRECTX11WIDGET_WINE_SCREEN_RUNNER ${CMAKE_CURRENT_SOURCE_DIR}/run-with-screen-agent.sh
    --wine ${DIRECTX11WIDGET_WINE64}
    --prefix ${CMAKE_BINARY_DIR}/wine-prefix
    --dlls "${wine_dll_path}"
    --plugins ${qt_plugin_dir})

# The same runner with this build's arguments, for running the build's
# programs by hand (./project.sh demo with DEMO_PLATFORM=windows uses it):
#   build-windows/run-on-wine-screen.sh -- PROGRAM.exe [ARGUMENTS...]
list(JOIN DIRECTX11WIDGET_WINE_SCREEN_RUNNER "\" \"" wine_runner_words)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/run-on-wine-screen.sh CONTENT
    "#!/bin/sh\nexec sh \"${wine_runner_words}\" \"$@\"\n")

# directx11widget_add_wine_screen_test(NAME SOURCES... [LIBRARIES...])
# A Qt Test program run under the screen agent, on Qt's windows platform. Its
# results go into NAME.txt in the build folder, which the runner prints.
function(directx11widget_add_wine_screen_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} support/ScreenAgent.h support/ScreenAgent.cpp)
    target_link_libraries(${name} PRIVATE directx11widget_testsupport ${DIRECTX11WIDGET_QT}::Widgets
        ${ARG_LIBRARIES})
    directx11widget_apply_build_settings(${name})
    set(result ${CMAKE_CURRENT_BINARY_DIR}/${name}.txt)
    string(REPLACE "/" "\\" windows_result "Z:${result}")
    add_test(NAME ${name} COMMAND sh ${DIRECTX11WIDGET_WINE_SCREEN_RUNNER} --result ${result}
        -- $<TARGET_FILE:${name}> -o "${windows_result},txt")
    # One at a time: they share the Wine prefix, and each takes the pointer.
    set_tests_properties(${name} PROPERTIES LABELS "wine" RESOURCE_LOCK wine_screen TIMEOUT 900)
endfunction()

directx11widget_add_wine_screen_test(tst_direct3d11screen
    SOURCES tst_direct3d11screen.cpp LIBRARIES DirectX11StandIn)
directx11widget_add_wine_screen_test(tst_direct3d11input
    SOURCES tst_direct3d11input.cpp LIBRARIES DirectX11StandIn)

# The example host's headless script under Wine, rendering with Direct3D 11.
if(TARGET directx11host)
    add_test(NAME host_headless_wine COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check-wine-host.sh
        ${CMAKE_CURRENT_BINARY_DIR} ${DIRECTX11WIDGET_WINE_SCREEN_RUNNER} -- $<TARGET_FILE:directx11host>)
    set_tests_properties(host_headless_wine PROPERTIES LABELS "wine" RESOURCE_LOCK wine_screen TIMEOUT 600)
endif()
