# A Windows build made on Linux runs its programs under Wine: CTest starts
# each test through tools/run-under-wine.sh (the cross-compiling emulator),
# which finds Qt's DLLs and plugins, the mingw-w64 run-time DLLs and the
# library's DLL (in src/) on the paths given here. Included by the
# top-level CMakeLists.txt before the targets of the programs it runs; Qt's
# folders come from directx11widget_qt_folder() (DirectX11WidgetInstallDirs.cmake).
if(WIN32 AND CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    directx11widget_qt_folder(qt_bins QT_INSTALL_PREFIX QT_INSTALL_BINS bin)
    directx11widget_qt_folder(qt_plugin_folder QT_INSTALL_PREFIX QT_INSTALL_PLUGINS plugins)
    execute_process(COMMAND ${DIRECTX11WIDGET_QMAKE_EXECUTABLE} -query QT_INSTALL_PREFIX
        OUTPUT_VARIABLE qt_prefix OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT IS_ABSOLUTE "${qt_prefix}")
        get_filename_component(qt_prefix "${${DIRECTX11WIDGET_QT}Core_DIR}/../../.." ABSOLUTE)
    endif()
    # The compiler's own run-time DLLs (libstdc++, libgcc, winpthread).
    set(wine_runtime_folders "")
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE dll_file OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(IS_ABSOLUTE "${dll_file}" AND EXISTS "${dll_file}")
            get_filename_component(dll_folder "${dll_file}" DIRECTORY)
            get_filename_component(dll_folder "${dll_folder}" REALPATH)
            list(APPEND wine_runtime_folders ${dll_folder})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES wine_runtime_folders)
    set(wine_dll_folders ${qt_prefix}/${qt_bins} ${wine_runtime_folders})
    set(wine_qt_plugins ${qt_prefix}/${qt_plugin_folder})
    # Qt's prefix and the compiler's DLL folders, also for the package
    # tests, which build hosts against this Qt (and another Qt for Windows)
    # and run them with the library from an install.
    set(DIRECTX11WIDGET_WINE_QT_PREFIX ${qt_prefix})
    set(DIRECTX11WIDGET_WINE_RUNTIME_FOLDERS ${wine_runtime_folders})
    set(DIRECTX11WIDGET_WINE_RUNNER_SCRIPT ${PROJECT_SOURCE_DIR}/tools/run-under-wine.sh)
    set(CMAKE_CROSSCOMPILING_EMULATOR sh ${DIRECTX11WIDGET_WINE_RUNNER_SCRIPT})
    foreach(folder IN LISTS wine_dll_folders ITEMS ${PROJECT_BINARY_DIR}/src)
        list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --path ${folder})
    endforeach()
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --plugins ${wine_qt_plugins} --)
    # The same runner for running the build's programs by hand:
    #   sh build-windows/run-under-wine.sh PROGRAM.exe [ARGUMENTS...]
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" runner_words)
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/run-under-wine.sh
        CONTENT "#!/bin/sh\nexec \"${runner_words}\" \"$@\"\n")
endif()
