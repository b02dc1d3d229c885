# The release archive of this build, made by CPack from its install:
#   cpack --config <build>/CPackConfig.cmake -B <folder>   (./project.sh package)
# It holds one folder laid out as an install prefix, named as the archive:
# the project, its version, the platform, on Windows the toolchain, and the
# Qt it was built against, by major and minor
# (DirectX11Widget_MD-X.Y.Z-windows-x86_64-mingw-gcc12-Qt5.15.zip,
# DirectX11Widget_MD-X.Y.Z-linux-x86_64-Qt6.4.tar.gz). Beside the install
# it holds the README, the CHANGELOG, the licence file when the project has
# one, and examples/minimal as source, where the platform keeps such files:
# the folder's top on Windows, the documentation's folder elsewhere. A
# Windows archive holds the Debug build beside the Release one: the Release
# build names the Debug build's folder in DIRECTX11WIDGET_ARCHIVE_WITH_BUILDS,
# and the archive holds both installs. Included by the top-level
# CMakeLists.txt when the project is built on its own, after everything
# that installs.
set(DIRECTX11WIDGET_ARCHIVE_WITH_BUILDS "" CACHE STRING
    "Other build folders of this project whose installs the release archive holds too (on Windows the Debug build beside the Release one)")

if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ)
endif()
string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" directx11widget_platform)
string(REGEX REPLACE "amd64$" "x86_64" directx11widget_platform "${directx11widget_platform}")
# On Windows the toolchain decides which Qt kits the archive fits
# (DirectX11WidgetHostFit.cmake): the kind of kit and, for mingw-w64, the
# compiler and its major version.
if(WIN32)
    string(TOLOWER ${DIRECTX11WIDGET_QT_KIT} directx11widget_toolchain)
    if(MINGW)
        string(TOLOWER "${directx11widget_toolchain}-${DIRECTX11WIDGET_COMPILER}${DIRECTX11WIDGET_COMPILER_VERSION}"
            directx11widget_toolchain)
    endif()
    string(APPEND directx11widget_platform -${directx11widget_toolchain})
endif()
set(CPACK_PACKAGE_FILE_NAME
    ${PROJECT_NAME}-${PROJECT_VERSION}-${directx11widget_platform}-Qt${DIRECTX11WIDGET_HOST_QT_MINIMUM})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_VERBATIM_VARIABLES ON)

# What the archive holds beside the install, in a component of its own that
# a plain install leaves out.
if(WIN32)
    set(DIRECTX11WIDGET_ARCHIVE_DOCDIR .)
else()
    set(DIRECTX11WIDGET_ARCHIVE_DOCDIR ${DIRECTX11WIDGET_INSTALL_DOCDIR})
endif()
file(GLOB directx11widget_licence LIST_DIRECTORIES false
    ${PROJECT_SOURCE_DIR}/LICENSE* ${PROJECT_SOURCE_DIR}/LICENCE* ${PROJECT_SOURCE_DIR}/COPYING*)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
    ${directx11widget_licence}
    DESTINATION ${DIRECTX11WIDGET_ARCHIVE_DOCDIR} COMPONENT archive EXCLUDE_FROM_ALL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/minimal
    DESTINATION ${DIRECTX11WIDGET_ARCHIVE_DOCDIR}/examples COMPONENT archive EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS
    ${PROJECT_BINARY_DIR} ${PROJECT_NAME} ALL /
    ${PROJECT_BINARY_DIR} ${PROJECT_NAME} archive /)
foreach(build IN LISTS DIRECTX11WIDGET_ARCHIVE_WITH_BUILDS)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${build} ${PROJECT_NAME} ALL /)
endforeach()
# The release archives are binary ones; the source archive (the package_source
# target) holds the repository's files without its git folder and builds.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/")
include(CPack)

# The facts of this build for the archive's test (tests/package/archive.cmake),
# written as the package tests' own facts are.
function(directx11widget_write_archive_facts)
    find_program(DIRECTX11WIDGET_MAKE NAMES gmake make)
    set(package_majors ${DIRECTX11WIDGET_QT_MAJOR})
    set(package_sanitizer_flags "")
    if(TARGET directx11widgetplugin)
        set(package_designer_plugin ON)
    else()
        set(package_designer_plugin OFF)
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/tests/package/facts.cmake.in
        ${PROJECT_BINARY_DIR}/archive-facts.cmake @ONLY)
endfunction()
directx11widget_write_archive_facts()
unset(directx11widget_platform)
unset(directx11widget_toolchain)
unset(directx11widget_licence)
