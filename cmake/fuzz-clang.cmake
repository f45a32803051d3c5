# SPDX-License-Identifier: MIT
# The fuzz preset's compiler: the clang++-N that tools/fuzz-clang names for this release,
# the one tools/install-deps fuzz installs with its libFuzzer runtime.
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../tools/fuzz-clang
                OUTPUT_VARIABLE morvelis_fuzz_clang OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE morvelis_fuzz_clang_status)
if(NOT morvelis_fuzz_clang_status EQUAL 0)
  message(FATAL_ERROR "tools/fuzz-clang found no clang for the fuzz targets")
endif()
find_program(MORVELIS_FUZZ_CXX clang++-${morvelis_fuzz_clang})
if(NOT MORVELIS_FUZZ_CXX)
  message(FATAL_ERROR "clang++-${morvelis_fuzz_clang} is not installed: bash tools/install-deps fuzz")
endif()
set(CMAKE_CXX_COMPILER ${MORVELIS_FUZZ_CXX})
