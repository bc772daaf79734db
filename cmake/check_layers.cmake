# SPDX-License-Identifier: MIT
# The layers depend one way. From the bottom: the platform (its shared
# base, then files, the terminal and its hosts, pictures), the kit, the
# design model, then the applications (the designer, try, edit) and the
# command line over them all. Fails, naming each offending line, when a
# file includes a layer it may not.
#
#   cmake -DSOURCE_DIR=<the repository's src> [-DSTAMP=<file to touch>] -P check_layers.cmake

cmake_policy(SET CMP0057 NEW)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()

# check_layer(FOLDER FORBID path... [EXCEPT path...]): no file directly in
# FOLDER includes a path that begins with a forbidden one, unless the
# path is one of the exceptions.
function(check_layer layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FORBID;EXCEPT")
  file(GLOB files LIST_DIRECTORIES false "${SOURCE_DIR}/${layer}/*")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" path "${line}")
      string(REGEX REPLACE "^(\\.\\./)+" "" path "${path}")
      if(path IN_LIST arg_EXCEPT)
        continue()
      endif()
      foreach(forbidden IN LISTS arg_FORBID)
        string(FIND "${path}" "${forbidden}" at)
        if(at EQUAL 0)
          file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
          string(STRIP "${line}" line)
          message(SEND_ERROR "${name}: the ${layer} layer may not include ${forbidden}: ${line}")
          set(broken TRUE PARENT_SCOPE)
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

set(apps design/ designer/ commands/ try/ edit/)
set(broken FALSE)
# The platform's base: the host interface, character sets, the run-time
# error; nothing of the platform's own rooms.
check_layer(platform FORBID platform/files/ platform/terminal/ platform/pictures/ kit/ ${apps})
check_layer(platform/files FORBID platform/terminal/ platform/pictures/ kit/ ${apps})
check_layer(platform/terminal FORBID platform/pictures/ kit/ ${apps})
check_layer(platform/pictures FORBID kit/ ${apps})
# The window host: the base, the files and the pictures; nothing of the
# terminal's room.
check_layer(platform/window FORBID platform/terminal/ kit/ ${apps})
# The web page's host: like the window's, and the window's pure parts (its
# frame, its relative mouse).
check_layer(platform/web FORBID platform/terminal/ kit/ ${apps})
check_layer(platform/window_missing FORBID platform/files/ platform/terminal/ platform/pictures/
  kit/ ${apps})
check_layer(kit FORBID ${apps})
# The model draws nothing and reads no keys: of the kit it takes only the
# bounded texts.
check_layer(design FORBID platform/terminal/ platform/pictures/ kit/ designer/ commands/ try/ edit/
  EXCEPT kit/bounded_string.h)
check_layer(designer FORBID commands/ try/ edit/)
check_layer(try FORBID designer/ commands/ edit/)
check_layer(edit FORBID designer/ commands/)

# The scripted host and the picture writer's bound are the tests' and the
# benchmarks' tools (their own library): nothing of the program includes
# them but their own files.
file(GLOB_RECURSE program_files LIST_DIRECTORIES false "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cc")
foreach(file IN LISTS program_files)
  get_filename_component(file_name "${file}" NAME)
  if(file_name MATCHES "^(scripted_host|scripted_device|picture_bound)\\.(h|cc)$")
    continue()
  endif()
  file(STRINGS "${file}" lines REGEX
       "^[ \t]*#[ \t]*include[ \t]*\"platform/terminal/(scripted_|picture_bound)")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    string(STRIP "${line}" line)
    message(SEND_ERROR "${name}: the program may not include the tests' tools: ${line}")
    set(broken TRUE)
  endforeach()
endforeach()

if(broken)
  message(FATAL_ERROR "check_layers: a layer includes one it may not")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
