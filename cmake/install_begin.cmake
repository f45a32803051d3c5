# SPDX-License-Identifier: MIT
# The first step of `cmake --install` (cmake/install.cmake sets the morvelis_ variables
# before it): where the launchers go under the prefix being installed to, games/ under
# /usr as Debian keeps its games and bin/ elsewhere, unless MORVELIS_INSTALL_GAMESDIR
# named a folder; and which folders the install is about to make, so that
# install_end.cmake gives those, and only those, the usual mode.
if(morvelis_gamesdir STREQUAL "")
  string(REGEX REPLACE "/+$" "" prefix "${CMAKE_INSTALL_PREFIX}")
  if(prefix STREQUAL "/usr")
    set(morvelis_gamesdir games)
  else()
    set(morvelis_gamesdir ${morvelis_bindir})
  endif()
endif()

set(morvelis_new_folders)
foreach(dir IN LISTS morvelis_install_folders morvelis_gamesdir)
  set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${dir}")
  while(NOT EXISTS "${folder}" AND NOT folder MATCHES "^/*$")
    list(APPEND morvelis_new_folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
