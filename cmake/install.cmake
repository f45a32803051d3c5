# SPDX-License-Identifier: MIT
# How the game is installed: by `cmake --install` under any prefix, and by the Debian
# package (debian/), whose build runs these same rules.
#
# Both programs live in a private folder of their own, where the game's hand-over finds
# ./volkara.chn. The launchers players type stand where the users of the prefix have
# their PATH: games/ under /usr, as Debian keeps its games, and bin/ under any other
# prefix ($HOME/.local, /usr/local, /opt/...). They reach the programs by a path
# relative to themselves, so an install under any prefix or DESTDIR works unchanged.
if(EMSCRIPTEN)
  return()
endif()

include(GNUInstallDirs)

set(MORVELIS_INSTALL_GAMESDIR "" CACHE STRING
  "Folder of the launchers morvelis and volkara, relative to the prefix (empty: games under /usr, bin elsewhere)")
set(MORVELIS_INSTALL_PROGRAMDIR lib/games/morvelis CACHE STRING
  "Private folder of the programs morvelis and volkara.chn, relative to the prefix")
set(MORVELIS_INSTALL_DOCS_LICENSE ON CACHE BOOL
  "Install the licence and the font's notice with the README (the Debian package has them in its copyright)")
foreach(dir MORVELIS_INSTALL_GAMESDIR MORVELIS_INSTALL_PROGRAMDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix, so the launchers stay relocatable")
  endif()
endforeach()
# games/ and bin/ stand at the same depth, so one launcher serves both.
if(MORVELIS_INSTALL_GAMESDIR STREQUAL "")
  set(launchers_relative games)
else()
  set(launchers_relative ${MORVELIS_INSTALL_GAMESDIR})
endif()

# The version is the one of the newest entry of debian/changelog.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^morvelis \\(([^)]+)\\)")
  message(FATAL_ERROR "debian/changelog does not begin with an entry \"morvelis (VERSION) ...\"")
endif()
set(MORVELIS_VERSION ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)

# Where the launchers go is decided when installing (cmake/install_begin.cmake), as
# `cmake --install --prefix` may name another prefix than the one configured, and every
# folder the install makes gets 0755 whatever the umask (cmake/install_end.cmake).
install(CODE "set(morvelis_gamesdir \"${MORVELIS_INSTALL_GAMESDIR}\")
set(morvelis_bindir \"${CMAKE_INSTALL_BINDIR}\")
set(morvelis_install_folders \"${MORVELIS_INSTALL_PROGRAMDIR};${CMAKE_INSTALL_MANDIR}/man6;${CMAKE_INSTALL_DATADIR}/applications;${CMAKE_INSTALL_DATADIR}/metainfo;${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps;${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps;${CMAKE_INSTALL_DOCDIR}/docs\")
set(morvelis_launchers \"${PROJECT_BINARY_DIR}/packaging/morvelis;${PROJECT_BINARY_DIR}/packaging/volkara\")
set(morvelis_version \"${MORVELIS_VERSION}\")
set(morvelis_programdir \"${MORVELIS_INSTALL_PROGRAMDIR}\")
set(morvelis_datadir \"${CMAKE_INSTALL_DATADIR}\")
set(morvelis_docdir \"${CMAKE_INSTALL_DOCDIR}\")
set(morvelis_mandir \"${CMAKE_INSTALL_MANDIR}\")
set(morvelis_pages \"${PROJECT_SOURCE_DIR}/man/morvelis.6;${PROJECT_SOURCE_DIR}/man/volkara.6\")
set(morvelis_work \"${PROJECT_BINARY_DIR}/packaging/installed\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_begin.cmake)

install(TARGETS morvelis volkara RUNTIME DESTINATION ${MORVELIS_INSTALL_PROGRAMDIR})

file(RELATIVE_PATH MORVELIS_LAUNCHER_TO_PROGRAMS /${launchers_relative} /${MORVELIS_INSTALL_PROGRAMDIR})
foreach(launcher morvelis volkara)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${launcher}.in ${PROJECT_BINARY_DIR}/packaging/${launcher} @ONLY)
endforeach()

# The manual pages name the paths the install used, so they are filled in and compressed
# when installing (cmake/install_end.cmake); the icon is made at build time.
set(install_files)

# The icon is drawn from the console font's glyphs by tools/make-icon (python3). AUTO
# makes it where python3 and the font are there, and leaves it out, saying so, where
# they are not (a terminal game plays without it).
set(MORVELIS_ICON AUTO CACHE STRING "Make and install the icon: ON, OFF or AUTO")
if(MORVELIS_ICON)
  if(MORVELIS_ICON STREQUAL AUTO)
    find_package(Python3 COMPONENTS Interpreter QUIET)
  else()
    find_package(Python3 COMPONENTS Interpreter REQUIRED)
  endif()
  if(Python3_Interpreter_FOUND AND EXISTS ${MORVELIS_CONSOLE_FONT})
    set(icon_png ${PROJECT_BINARY_DIR}/packaging/morvelis.png)
    set(icon_svg ${PROJECT_BINARY_DIR}/packaging/morvelis.svg)
    morvelis_icon(${icon_png} --png 48)
    morvelis_icon(${icon_svg} --svg)
    list(APPEND install_files ${icon_png} ${icon_svg})
    install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
    install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  elseif(MORVELIS_ICON STREQUAL AUTO)
    message(STATUS "The icon is left out: it needs python3 and ${MORVELIS_CONSOLE_FONT} (console-setup-linux)")
  else()
    message(FATAL_ERROR "MORVELIS_ICON is ON, but ${MORVELIS_CONSOLE_FONT} is missing (console-setup-linux)")
  endif()
endif()
add_custom_target(morvelis_install_files ALL DEPENDS ${install_files})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/morvelis.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.example.morvelis.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The README with what it links to, in the same places relative to it, so that its links
# lead somewhere where it is installed too: the maintainers' notes beside the picture,
# and the map of the code. Without the licence beside it, its link to the licence leads
# to the package's copyright file, which holds it.
file(GLOB notes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
set(readme ${PROJECT_SOURCE_DIR}/README.md)
if(NOT MORVELIS_INSTALL_DOCS_LICENSE)
  file(READ ${readme} text)
  string(REPLACE "[LICENSE](LICENSE)" "[copyright](copyright)" text "${text}")
  set(readme ${PROJECT_BINARY_DIR}/packaging/README.md)
  set(written "")
  if(EXISTS ${readme})
    file(READ ${readme} written)
  endif()
  if(NOT written STREQUAL text)
    file(WRITE ${readme} "${text}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
endif()
install(FILES ${readme} ${PROJECT_SOURCE_DIR}/ARCHITECTURE.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/match-screen.png ${notes} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
if(MORVELIS_INSTALL_DOCS_LICENSE)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/packaging/glyphs-notice.txt
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_end.cmake)

if(MORVELIS_TESTS)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/install ${PROJECT_BINARY_DIR}/tests/install)
endif()
