# SPDX-License-Identifier: MIT
# The benchmarks' program on the real terminal platform (bench_child.cpp). Built with
# the benchmarks, and with the end-to-end tests, which check that it ends as it must.
if(NOT TARGET bench_terminal_child)
  add_executable(bench_terminal_child
    ${CMAKE_SOURCE_DIR}/bench/terminal/bench_child.cpp ${CMAKE_SOURCE_DIR}/bench/terminal/marking_platform.cpp)
  target_include_directories(bench_terminal_child PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(bench_terminal_child PRIVATE morvelis_game morvelis_terminal)
endif()
