# SPDX-License-Identifier: MIT
# Removes the files that an install from a build folder put there, as
# cmake --install listed them in the folder's install_manifest.txt (under the
# prefix of that install; DESTDIR, which the list leaves out, comes from the
# environment, as the install took it), then the program's own folders
# (named screen-designer, as share/doc/screen-designer, and the folders
# inside one, as share/screen-designer/c) once they are empty, and the list
# itself. Folders others share (bin, share/man/man1) stay.
#
#   DESTDIR=... cmake -DMANIFEST=BUILD/install_manifest.txt -P cmake/uninstall.cmake
if(NOT DEFINED MANIFEST)
  message(FATAL_ERROR "usage: cmake -DMANIFEST=BUILD/install_manifest.txt -P uninstall.cmake")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "nothing to uninstall: ${MANIFEST} is missing (make install writes it)")
endif()
file(STRINGS "${MANIFEST}" installed)
foreach(listed IN LISTS installed)
  set(path "$ENV{DESTDIR}${listed}")
  # A link is removed as a link; a folder was never installed as a file.
  if(IS_SYMLINK "${path}" OR (EXISTS "${path}" AND NOT IS_DIRECTORY "${path}"))
    message(STATUS "removing ${path}")
    file(REMOVE "${path}")
  elseif(NOT EXISTS "${path}")
    message(STATUS "already gone: ${path}")
  endif()
  # The file's folder and those above it up to one named screen-designer
  # (at most two levels up), when there is one.
  get_filename_component(folder "${path}" DIRECTORY)
  set(chain "")
  foreach(level RANGE 2)
    list(APPEND chain "${folder}")
    get_filename_component(folder_name "${folder}" NAME)
    if(folder_name STREQUAL "screen-designer")
      list(APPEND own_folders ${chain})
      break()
    endif()
    get_filename_component(folder "${folder}" DIRECTORY)
  endforeach()
endforeach()
if(own_folders)
  list(REMOVE_DUPLICATES own_folders)
  # The deepest first, so that a folder emptied of folders goes too.
  list(SORT own_folders ORDER DESCENDING)
endif()
foreach(folder IN LISTS own_folders)
  file(GLOB left "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND NOT left)
    message(STATUS "removing ${folder}/")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
