# Removes the files that an install from a build folder put there, as
# cmake --install listed them in the folder's install_manifest.txt (under the
# prefix of that install; DESTDIR, which the list leaves out, comes from the
# environment, as the install took it), and then the list itself.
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
endforeach()
file(REMOVE "${MANIFEST}")
