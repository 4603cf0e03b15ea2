kestrelog_add_bench(NAME bench_log_windows
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchLogWindows.cpp
  LIBS hunter expeditioner swl manager)
target_compile_definitions(bench_log_windows PRIVATE KESTRELOG_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
