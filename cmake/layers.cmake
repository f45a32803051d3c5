# SPDX-License-Identifier: MIT
# How the libraries of the layers are made. Each folder of src/ is one library: its
# sources are found by folder, so adding a file needs no change here, and it exports
# only its own headers. A library's code therefore sees its own folder's headers and
# those of the libraries it links, and an include of any other folder does not compile.

# The .cpp files directly in each of the folders (relative to the project).
function(morvelis_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Exports the headers directly in `folder` as "<prefix>/<name>.hpp": they are linked one
# by one into an include folder of the target's own in the build tree, so that a folder
# below (console/terminal/ in console/) stays out of sight.
function(morvelis_export_headers target folder prefix)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.hpp)
  file(MAKE_DIRECTORY ${root}/${prefix})
  set(links)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${prefix}/${name} SYMBOLIC)
    list(APPEND links ${root}/${prefix}/${name})
  endforeach()
  # The links of headers removed or renamed since the last run.
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(link ${present})
    if(NOT link IN_LIST links)
      file(REMOVE ${link})
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# The library of one folder of src/, standing on the libraries it links. The programs'
# mains (main.cpp, *_main.cpp) are left to the programs.
function(morvelis_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINKS")
  morvelis_sources(sources ${folder})
  list(FILTER sources EXCLUDE REGEX "/(web_)?main\\.cpp$")
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE morvelis_build)
  string(REGEX REPLACE "^src/" "" prefix ${folder})
  morvelis_export_headers(${target} ${folder} ${prefix})
endfunction()
