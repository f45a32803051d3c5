# SPDX-License-Identifier: MIT
# The benchmarks' program on the real terminal platform (bench_child.cpp). Built with
# the benchmarks, and with the end-to-end tests, which check that it ends as it must.
if(NOT TARGET bench_terminal_child)
  add_executable(bench_terminal_child
    ${PROJECT_SOURCE_DIR}/bench/terminal/bench_child.cpp ${PROJECT_SOURCE_DIR}/bench/terminal/marking_platform.cpp)
  target_include_directories(bench_terminal_child PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(bench_terminal_child PRIVATE morvelis_match morvelis_terminal morvelis_headless morvelis_build)
endif()
