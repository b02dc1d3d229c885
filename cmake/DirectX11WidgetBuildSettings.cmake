# The build settings that every target of the project shares, in one place:
# the language standard, hidden symbols, the DLL C runtime, moc, compiler
# warnings (errors with DIRECTX11WIDGET_WARNINGS_AS_ERRORS), Qt's deprecated
# functions left out and, with DIRECTX11WIDGET_SANITIZE, AddressSanitizer
# with leak checking and UndefinedBehaviorSanitizer. Each target applies
# them with directx11widget_apply_build_settings(target).
set(DIRECTX11WIDGET_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

function(directx11widget_apply_build_settings target)
    target_compile_features(${target} PRIVATE cxx_std_17)
    set_target_properties(${target} PROPERTIES
        AUTOMOC ON
        CXX_EXTENSIONS OFF
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        # Linked against the DLL C runtime (/MD, /MDd in Debug builds), as
        # the library's name says and as Qt's own DLLs are.
        MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>DLL")
    # The compiler's options, for C++ only: the library's version resource
    # on Windows is compiled by the resource compiler, which takes none.
    if(MSVC)
        set(options /W4 /permissive- /utf-8)
    else()
        set(options -Wall -Wextra -Wpedantic)
    endif()
    if(DIRECTX11WIDGET_WARNINGS_AS_ERRORS)
        list(APPEND options $<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror>)
    endif()
    if(DIRECTX11WIDGET_SANITIZE)
        list(APPEND options ${DIRECTX11WIDGET_SANITIZER_FLAGS})
    endif()
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${options}>")
    # Qt's functions deprecated before the release in use are compiled out
    # of the project's own code (Qt 6.5 and later read the macro as
    # QT_DISABLE_DEPRECATED_UP_TO), and those that the release deprecates
    # warn, errors with DIRECTX11WIDGET_WARNINGS_AS_ERRORS: a deprecated call
    # fails the project's own build before a newer Qt removes it. Hosts
    # compile the headers with their own settings.
    math(EXPR deprecated_before
        "(${${DIRECTX11WIDGET_QT}Core_VERSION_MAJOR} << 16) | ((${${DIRECTX11WIDGET_QT}Core_VERSION_MINOR} - 1) << 8)"
        OUTPUT_FORMAT HEXADECIMAL)
    target_compile_definitions(${target} PRIVATE QT_DISABLE_DEPRECATED_BEFORE=${deprecated_before})
    if(DIRECTX11WIDGET_SANITIZE)
        target_link_options(${target} PRIVATE ${DIRECTX11WIDGET_SANITIZER_FLAGS})
    endif()
endfunction()
