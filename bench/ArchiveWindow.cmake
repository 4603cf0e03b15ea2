kestrelog_add_bench(NAME bench_archive_window
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchArchiveWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS manager platform_doubles Qt6::Test)
target_compile_definitions(bench_archive_window PRIVATE KESTRELOG_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
