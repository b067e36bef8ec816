# The fuzz targets' entry points: game_tests replays each one's corpus (tests/fuzz/corpus/NAME);
# with CINNABAR_FUZZ (clang) there is also one libFuzzer program per target, tests/fuzz_NAME.
if(NOT TARGET cinnabar_host)
  return()
endif()
add_library(cinnabar_fuzz_targets STATIC ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/FuzzTargets.cpp)
target_link_libraries(cinnabar_fuzz_targets PUBLIC cinnabar_host engine_sdl PRIVATE cinnabar_warnings)
cinnabar_include_root(cinnabar_fuzz_targets PUBLIC tests/fuzz)
if(TARGET game_tests)
  target_link_libraries(game_tests PRIVATE cinnabar_fuzz_targets)
endif()

if(CINNABAR_FUZZ)
  foreach(name json spritesheet layout roster equipment settings journal automation png)
    add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/FuzzMain.cpp)
    target_link_libraries(fuzz_${name} PRIVATE cinnabar_fuzz_targets cinnabar_warnings)
    target_compile_definitions(fuzz_${name} PRIVATE CINNABAR_FUZZ_TARGET="${name}"
                               CINNABAR_RES_DIR="${CINNABAR_RES_DIR}")
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_${name} cinnabar_resources)
  endforeach()
endif()
