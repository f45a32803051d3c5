# SPDX-License-Identifier: MIT
# The last steps of `cmake --install`: the launchers into the folder install_begin.cmake
# chose; the manual pages with the paths this install used filled in, compressed as
# Debian keeps them (gzip -n leaves the name and time out, so one build is the same as
# the next); and the folders the install made set to 0755 (CMake makes them under the
# umask, so 0700 under umask 077 would keep other users out).
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${morvelis_gamesdir}" TYPE PROGRAM FILES ${morvelis_launchers})

string(REGEX REPLACE "/+$" "" prefix "${CMAKE_INSTALL_PREFIX}")
# A folder of the build tree for each destination, as installs may run side by side.
string(MD5 destination "$ENV{DESTDIR}${prefix}")
set(work "${morvelis_work}/${destination}")
file(MAKE_DIRECTORY "${work}")
set(pages)
foreach(source IN LISTS morvelis_pages)
  get_filename_component(name "${source}" NAME)
  file(READ "${source}" page)
  foreach(word VERSION GAMESDIR PROGRAMDIR DATADIR DOCDIR)
    if(word STREQUAL VERSION)
      set(value "${morvelis_version}")
    else()
      string(TOLOWER "${word}" dir)
      set(value "${prefix}/${morvelis_${dir}}")
    endif()
    string(REPLACE "@${word}@" "${value}" page "${page}")
  endforeach()
  file(WRITE "${work}/${name}" "${page}")
  execute_process(COMMAND gzip -9nf "${work}/${name}" COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND pages "${work}/${name}.gz")
endforeach()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${morvelis_mandir}/man6" TYPE FILE FILES ${pages})

foreach(folder IN LISTS morvelis_new_folders)
  if(IS_DIRECTORY "${folder}")
    file(CHMOD "${folder}" DIRECTORY_PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
