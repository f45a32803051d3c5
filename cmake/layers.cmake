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
# inside another stays out of sight.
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

# The layers' lines of cmake/layers.txt: for each folder, MORVELIS_LAYER_<folder> lists
# the folders right below it and MORVELIS_LAYER_KIND_<folder> says `layer` or `platform`;
# MORVELIS_LAYERS lists the folders in the file's order.
function(morvelis_read_layers)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/layers.txt)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/layers.txt lines REGEX "^(layer|platform) ")
  set(folders)
  foreach(line ${lines})
    string(REGEX REPLACE " +" ";" words "${line}")
    list(POP_FRONT words kind folder)
    list(APPEND folders ${folder})
    set(MORVELIS_LAYER_KIND_${folder} ${kind} PARENT_SCOPE)
    set(MORVELIS_LAYER_${folder} ${words} PARENT_SCOPE)
  endforeach()
  set(MORVELIS_LAYERS ${folders} PARENT_SCOPE)
endfunction()

# The library of a folder named in cmake/layers.txt, linking the libraries of the
# folders right below it.
function(morvelis_layer_of folder)
  set(links)
  foreach(below ${MORVELIS_LAYER_${folder}})
    list(APPEND links morvelis_${below})
  endforeach()
  morvelis_layer(morvelis_${folder} src/${folder} LINKS ${links})
endfunction()

# Every folder a folder's code may include: itself and all below it.
function(morvelis_layer_closure folder out)
  set(seen ${folder})
  set(todo ${MORVELIS_LAYER_${folder}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST seen)
      list(APPEND seen ${next})
      list(APPEND todo ${MORVELIS_LAYER_${next}})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()
