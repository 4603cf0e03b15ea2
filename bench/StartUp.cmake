kestrelog_add_bench(NAME bench_startup_check
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchStartUpCheck.cpp ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS core platform_doubles)
target_compile_definitions(bench_startup_check PRIVATE KESTRELOG_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
