# How the game is installed, and its Debian package built from the same rules.
#
# The games layout: both programs live in a private folder of their own, where the
# game's hand-over finds ./volkara.chn; the launchers players type stand in the games
# folder and reach the programs by a path relative to themselves, so an install under
# any prefix or DESTDIR works unchanged.
if(EMSCRIPTEN)
  return()
endif()

include(GNUInstallDirs)

set(MORVELIS_INSTALL_GAMESDIR games CACHE STRING
  "Folder of the launchers morvelis and volkara, relative to the prefix")
set(MORVELIS_INSTALL_PROGRAMDIR lib/games/morvelis CACHE STRING
  "Private folder of the programs morvelis and volkara.chn, relative to the prefix")
foreach(dir MORVELIS_INSTALL_GAMESDIR MORVELIS_INSTALL_PROGRAMDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix, so the launchers stay relocatable")
  endif()
endforeach()

install(TARGETS morvelis volkara RUNTIME DESTINATION ${MORVELIS_INSTALL_PROGRAMDIR})

file(RELATIVE_PATH MORVELIS_LAUNCHER_TO_PROGRAMS
  /${MORVELIS_INSTALL_GAMESDIR} /${MORVELIS_INSTALL_PROGRAMDIR})
foreach(launcher morvelis volkara)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${launcher}.in
    ${PROJECT_BINARY_DIR}/packaging/${launcher} @ONLY)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/${launcher} DESTINATION ${MORVELIS_INSTALL_GAMESDIR})
endforeach()

# Manual pages and the Debian changelog are installed compressed, as Debian keeps them;
# -n leaves the name and time out, so the package is the same from one build to the next.
set(compressed)
foreach(source man/morvelis.6 man/volkara.6 packaging/changelog)
  get_filename_component(name ${source} NAME)
  set(output ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/${source} > ${output}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    VERBATIM)
  list(APPEND compressed ${output})
endforeach()
add_custom_target(morvelis_compressed_docs ALL DEPENDS ${compressed})

install(FILES ${PROJECT_BINARY_DIR}/packaging/morvelis.6.gz ${PROJECT_BINARY_DIR}/packaging/volkara.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/morvelis.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog.Debian.gz)

# The Debian package: tools/package builds it with `cpack -G DEB` from a release tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvelis)
set(CPACK_PACKAGE_VERSION 1.0)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "morvelis maintainers <maintainers@morvelis.example>" CACHE STRING
  "Maintainer of the Debian package")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "game of Nim against the computer in a text terminal")
# CPack puts the summary first and indents these lines under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
One player plays Nim against the computer on 2 to 18 numbers from 0 to 99, in
both variants (the last replacement loses, or wins) and at three strengths, on
an emulated 80x25 colour text screen with its dialogue in Greek written in
Latin letters. The companion analyser, also started on its own as volkara,
shows the good moves and the winner of any position.")
include(CPack)

if(MORVELIS_TESTS)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/install ${PROJECT_BINARY_DIR}/tests/install)
endif()
