# Installs the built project into a fresh prefix, builds the consumer host
# against the installed package only, and runs it.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... [-DSANITIZER_FLAGS=...]
#         -P check-package.cmake
foreach(variable BUILD_DIR SOURCE_DIR WORK_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(consumer_build ${WORK_DIR}/consumer)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "failed (${result}): ${command}")
    endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(installed
        include/DirectX11Widget_MD/DirectX11Widget.h
        include/DirectX11Widget_MD/DirectX11HostInterfaces.h)
    if(NOT EXISTS ${prefix}/${installed})
        message(FATAL_ERROR "not installed: ${installed}")
    endif()
endforeach()

# A sanitizer build's library needs its runtime loaded first: the consumer
# is then built with the same flags.
string(REPLACE ";" " " sanitizer_flags "${SANITIZER_FLAGS}")
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${consumer_build}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_CXX_FLAGS=${sanitizer_flags}")
run(${CMAKE_COMMAND} --build ${consumer_build})
set(ENV{QT_QPA_PLATFORM} offscreen)
run(${consumer_build}/consumer)
