kestrelog_add_bench(NAME bench_log_windows
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchLogWindows.cpp ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS hunter expeditioner swl manager platform_doubles)
target_compile_definitions(bench_log_windows PRIVATE KESTRELOG_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
kestrelog_add_bench(NAME bench_log_grids
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchLogGrids.cpp ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS hunter expeditioner swl manager platform_doubles Qt6::Test)
target_compile_definitions(bench_log_grids PRIVATE KESTRELOG_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
