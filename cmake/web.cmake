# The browser edition: both programs as WebAssembly on the page's platform
# (src/console/web), and the site around them (web/) assembled in build/web/site.

# Every source of the programs but the terminal's platform and the mains, found by
# folder as in the terminal build; the linker takes from it what each program needs.
file(GLOB_RECURSE web_program_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER web_program_sources EXCLUDE REGEX "/src/console/terminal/")
list(FILTER web_program_sources EXCLUDE REGEX "/(web_)?main\\.cpp$")

# Exceptions carry the program's ends to main(); Asyncify lets a wait suspend the
# program until the page resumes it.
add_compile_options(-fexceptions)
add_library(morvelis_web STATIC ${web_program_sources})
target_include_directories(morvelis_web PUBLIC ${CMAKE_SOURCE_DIR}/src)

set(web_site ${CMAKE_BINARY_DIR}/site)
set(web_link_options
  -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sMODULARIZE=1 -sENVIRONMENT=web
  -sFILESYSTEM=0 -sINITIAL_MEMORY=4MB -sTOTAL_STACK=1MB -sALLOW_MEMORY_GROWTH=1)

# One program of the site: <name>.js with its factory function <factory>, and <name>.wasm.
function(morvelis_web_program target name factory main_source)
  add_executable(${target} ${main_source})
  target_link_libraries(${target} PRIVATE morvelis_web)
  target_link_options(${target} PRIVATE ${web_link_options} -sEXPORT_NAME=${factory})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${web_site})
endfunction()

morvelis_web_program(morvelis morvelis startMorvelis src/app/web_main.cpp)
morvelis_web_program(volkara volkara startVolkara src/companion/web_main.cpp)

# The page, its script and the glyph atlas made from the console font.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(web_console_font /usr/share/consolefonts/FullGreek-VGA16.psf.gz CACHE FILEPATH
    "PSF1 console font of 512 glyphs with a Unicode table, for the page's glyph atlas")
set(web_page_files index.html page.js page.css)
set(web_site_files ${web_site}/glyphs.bin)
add_custom_command(
  OUTPUT ${web_site}/glyphs.bin
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/glyph_atlas.py ${web_console_font} ${web_site}/glyphs.bin
  DEPENDS ${CMAKE_SOURCE_DIR}/web/glyph_atlas.py ${web_console_font}
  COMMENT "Glyph atlas of code page 737 from the console font")
foreach(file ${web_page_files})
  add_custom_command(
    OUTPUT ${web_site}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${web_site}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${file})
  list(APPEND web_site_files ${web_site}/${file})
endforeach()
add_custom_target(web_site ALL DEPENDS ${web_site_files})
