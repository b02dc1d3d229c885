# Build settings that every target of the project shares, applied per target:
# compiler warnings (treated as errors when DIRECTX11WIDGET_WARNINGS_AS_ERRORS
# is on) and, with DIRECTX11WIDGET_SANITIZE, AddressSanitizer with leak
# checking and UndefinedBehaviorSanitizer.
set(DIRECTX11WIDGET_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

function(directx11widget_apply_build_settings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive-)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    endif()
    if(DIRECTX11WIDGET_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror>)
    endif()
    if(DIRECTX11WIDGET_SANITIZE)
        target_compile_options(${target} PRIVATE ${DIRECTX11WIDGET_SANITIZER_FLAGS})
        target_link_options(${target} PRIVATE ${DIRECTX11WIDGET_SANITIZER_FLAGS})
    endif()
endfunction()
