kestrelog_add_bench(NAME bench_hunter_import
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchHunterImport.cpp ${CMAKE_CURRENT_LIST_DIR}/BenchData.cpp
          ${CMAKE_CURRENT_LIST_DIR}/OtherLoggerAdif.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS hunter)
target_compile_definitions(bench_hunter_import PRIVATE KESTRELOG_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
