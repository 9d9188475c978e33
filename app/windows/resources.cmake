# Included by app/CMakeLists.txt for Windows: what kelvo.rc links into kelvo.exe. The icon is rendered from
# data/'s SVG, the one picture of the Linux icon, with rsvg-convert (librsvg2-bin) and packed by icotool
# (icoutils), the 256-pixel image stored as PNG; versionInfo.h carries the version resource's facts, and the
# manifest is made from kelvo.manifest.in with the same version.
find_program(KELVO_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(KELVO_ICOTOOL icotool REQUIRED)

set(resource_dir ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(KELVO_ICON ${resource_dir}/kelvo.ico)
set(svg ${PROJECT_SOURCE_DIR}/data/io.github.kelvo.Kelvo.svg)
set(render)
set(bitmaps)
foreach(size 16 24 32 48 64 128 256)
    set(png ${resource_dir}/icon-${size}.png)
    list(APPEND render COMMAND ${KELVO_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg})
    if(size EQUAL 256)
        set(raw -r ${png})
    else()
        list(APPEND bitmaps ${png})
    endif()
endforeach()
add_custom_command(OUTPUT ${KELVO_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${resource_dir}
    ${render}
    COMMAND ${KELVO_ICOTOOL} -c -o ${KELVO_ICON} ${bitmaps} ${raw}
    DEPENDS ${svg}
    COMMENT "Rendering kelvo.ico"
    VERBATIM)

# The version's four numbers, the copyright line of LICENSE and its holder (the publisher), the metainfo's summary.
set(numbers)
foreach(part MAJOR MINOR PATCH TWEAK)
    if("${PROJECT_VERSION_${part}}" STREQUAL "")
        list(APPEND numbers 0)
    else()
        list(APPEND numbers ${PROJECT_VERSION_${part}})
    endif()
endforeach()
list(JOIN numbers "," KELVO_VERSION_COMMAS)
list(JOIN numbers "." KELVO_VERSION_DOTS)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright REGEX "^Copyright \\(c\\) [0-9]+ " LIMIT_COUNT 1)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence LIMIT_COUNT 1)
if(NOT copyright OR NOT licence STREQUAL "MIT License")
    message(FATAL_ERROR "LICENSE should open with 'MIT License' and hold a line 'Copyright (c) YEAR HOLDER'")
endif()
string(REGEX REPLACE "^Copyright \\(c\\) [0-9]+ " "" KELVO_PUBLISHER "${copyright}")
set(KELVO_COPYRIGHT "${copyright}; MIT licence")
file(READ ${PROJECT_SOURCE_DIR}/data/io.github.kelvo.Kelvo.metainfo.xml metainfo)
string(REGEX MATCH "<summary>([^<]+)</summary>" _ "${metainfo}")
set(KELVO_SUMMARY "${CMAKE_MATCH_1}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/data/io.github.kelvo.Kelvo.metainfo.xml)
configure_file(windows/versionInfo.h.in ${resource_dir}/versionInfo.h @ONLY)
configure_file(windows/kelvo.manifest.in ${resource_dir}/kelvo.manifest @ONLY)

target_include_directories(kelvo PRIVATE ${resource_dir})
set_source_files_properties(windows/kelvo.rc PROPERTIES OBJECT_DEPENDS
    "${resource_dir}/kelvo.manifest;${resource_dir}/versionInfo.h;${KELVO_ICON}")
