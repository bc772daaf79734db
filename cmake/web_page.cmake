# SPDX-License-Identifier: MIT
# The web page (the preset web, emcmake): index.html and one script,
# screen-designer.js, emscripten's single-file form (the program's
# WebAssembly inside it), with the font's 256 glyphs and the example design
# in its file system. Opens from file:// and from any static server.

# The font: the glyphs of code page 437's characters out of GNU Unifont's
# hex form, picked by a small tool built for this machine (not the page).
set(FONT_HEX /usr/share/unifont/unifont.hex CACHE FILEPATH "GNU Unifont in hex form")
set(FONT_SUBSET ${CMAKE_BINARY_DIR}/page-files/unifont.hex)
set(FONT_TOOL ${CMAKE_BINARY_DIR}/font-subset)
find_program(HOST_CXX NAMES c++ g++ clang++ REQUIRED)
add_custom_command(OUTPUT ${FONT_TOOL}
  COMMAND ${HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src
          ${CMAKE_SOURCE_DIR}/tools/font_subset.cc ${CMAKE_SOURCE_DIR}/src/platform/cp437.cc
          ${CMAKE_SOURCE_DIR}/src/platform/utf8.cc -o ${FONT_TOOL}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/font_subset.cc ${CMAKE_SOURCE_DIR}/src/platform/cp437.cc
  COMMENT "Building the font's picker for this machine" VERBATIM)
add_custom_command(OUTPUT ${FONT_SUBSET}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page-files
  COMMAND ${FONT_TOOL} ${FONT_HEX} ${FONT_SUBSET}
  DEPENDS ${FONT_TOOL} ${FONT_HEX} VERBATIM)
add_custom_target(page-font DEPENDS ${FONT_SUBSET})
add_dependencies(screen-designer page-font)

set(PAGE_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set(EXAMPLE_DESIGN ${CMAKE_SOURCE_DIR}/pascal/demo/ORDER.txt)
target_link_options(screen-designer PRIVATE
  -sASYNCIFY -sASYNCIFY_IMPORTS=[page_wait] -sASYNCIFY_STACK_SIZE=65536
  -sSINGLE_FILE=1 -sMODULARIZE=1 -sEXPORT_NAME=createScreenDesigner
  -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain] -lidbfs.js
  "SHELL:--js-library ${PAGE_DIR}/page_library.js"
  "SHELL:--embed-file ${FONT_SUBSET}@/usr/share/unifont/unifont.hex"
  "SHELL:--embed-file ${EXAMPLE_DESIGN}@/usr/share/screen-designer/ORDER.TXT")
set_target_properties(screen-designer PROPERTIES SUFFIX .js
  LINK_DEPENDS "${PAGE_DIR}/page_library.js;${FONT_SUBSET};${EXAMPLE_DESIGN}")
add_custom_command(TARGET screen-designer POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PAGE_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html
  VERBATIM)
