# SPDX-License-Identifier: MIT
# The idle figures' polling loop on the real terminal platform (bench_child.cpp). Built
# with the benchmarks, and with the end-to-end tests, which check that it ends as it
# must.
if(NOT TARGET bench_terminal_child)
  add_executable(bench_terminal_child ${PROJECT_SOURCE_DIR}/bench/terminal/bench_child.cpp)
  target_link_libraries(bench_terminal_child PRIVATE morvelis_terminal morvelis_build)
endif()
