kestrelog_add_bench(NAME bench_manager
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchManager.cpp ${CMAKE_CURRENT_LIST_DIR}/BenchData.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS manager)
target_compile_definitions(bench_manager PRIVATE KESTRELOG_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
