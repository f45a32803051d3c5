# SPDX-License-Identifier: MIT
# The browser edition: both programs as WebAssembly on the web page's Platform
# (src/web), and the site around them (web/) assembled in build/web/site.
# The web preset compiles everything with -fexceptions: the program's ends unwind to
# main() as exceptions.

morvelis_layer_of(web)

# The source's own folder is no part of the site: a std::source_location (which newer
# emscripten's libc++ has) would write it into the .wasm, and two builds of the same
# source in two folders would differ.
target_compile_options(morvelis_build INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

set(web_site ${PROJECT_BINARY_DIR}/site)
# Asyncify lets a wait suspend the program until the page resumes it.
set(web_link_options
  -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sMODULARIZE=1 -sENVIRONMENT=web
  -sFILESYSTEM=0 -sINITIAL_MEMORY=4MB -sTOTAL_STACK=1MB -sALLOW_MEMORY_GROWTH=1)

# One program of the site: <name>.js with its factory function <factory>, and <name>.wasm.
function(morvelis_web_program target name factory main_source library)
  add_executable(${target} ${main_source})
  target_link_libraries(${target} PRIVATE ${library} morvelis_web morvelis_build)
  target_link_options(${target} PRIVATE ${web_link_options} -sEXPORT_NAME=${factory})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${web_site})
endfunction()

morvelis_web_program(morvelis morvelis startMorvelis src/app/web_main.cpp morvelis_app)
morvelis_web_program(volkara volkara startVolkara src/companion/web_main.cpp morvelis_companion)

# The page, its scripts, the scan codes of its keyboard and the glyph atlas made from the
# console font; then the service worker that keeps all of it for playing offline, named
# for its content.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(web_page_files index.html page.css page.js screen.js screen_surfaces.js blink_layers.js blink_worker.js keyboard.js touch.js announcer.js game_speech.js magnifier.js beeper.js
    position_link.js manifest.webmanifest)
set(web_site_files ${web_site}/glyphs.bin ${web_site}/scan_codes.js)
# The scan codes of the page's keyboard, from the program's own table.
add_custom_command(
  OUTPUT ${web_site}/scan_codes.js
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/scan_codes.py ${PROJECT_SOURCE_DIR}/src/console/key.hpp
          ${web_site}/scan_codes.js
  DEPENDS ${PROJECT_SOURCE_DIR}/web/scan_codes.py ${PROJECT_SOURCE_DIR}/src/console/key.hpp
  COMMENT "Scan codes of the page's keyboard")
add_custom_command(
  OUTPUT ${web_site}/glyphs.bin
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/glyph_atlas.py ${MORVELIS_CONSOLE_FONT} ${web_site}/glyphs.bin
  DEPENDS ${PROJECT_SOURCE_DIR}/web/glyph_atlas.py ${MORVELIS_CONSOLE_FONT}
  COMMENT "Glyph atlas of code page 737 from the console font")
foreach(file ${web_page_files})
  add_custom_command(
    OUTPUT ${web_site}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${web_site}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${file})
  list(APPEND web_site_files ${web_site}/${file})
endforeach()
# The site's licence: the game's, and the notice of the console font its glyphs come from.
add_custom_command(
  OUTPUT ${web_site}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E cat ${PROJECT_SOURCE_DIR}/LICENSE > ${web_site}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E echo >> ${web_site}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E cat ${PROJECT_SOURCE_DIR}/packaging/glyphs-notice.txt >> ${web_site}/LICENSE.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/packaging/glyphs-notice.txt
  VERBATIM)
list(APPEND web_site_files ${web_site}/LICENSE.txt)
# The icons the manifest names, drawn from the same font.
set(web_icons icon-192.png icon-512.png icon.svg)
foreach(size 192 512)
  morvelis_icon(${web_site}/icon-${size}.png --png ${size})
endforeach()
morvelis_icon(${web_site}/icon.svg --svg)
foreach(icon ${web_icons})
  list(APPEND web_site_files ${web_site}/${icon})
endforeach()

set(web_offline_files glyphs.bin scan_codes.js LICENSE.txt ${web_page_files} ${web_icons} morvelis.js morvelis.wasm volkara.js volkara.wasm)
add_custom_command(
  OUTPUT ${web_site}/service_worker.js
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/offline_site.py ${PROJECT_SOURCE_DIR}/web/service_worker.js
          ${web_site}/service_worker.js ${web_site} ${web_offline_files}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/offline_site.py ${PROJECT_SOURCE_DIR}/web/service_worker.js ${web_site_files}
          morvelis volkara
  COMMENT "Service worker of the site's version")
add_custom_target(web_site ALL DEPENDS ${web_site_files} ${web_site}/service_worker.js)
