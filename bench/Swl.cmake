kestrelog_add_bench(NAME bench_swl
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchSwl.cpp ${CMAKE_CURRENT_LIST_DIR}/OtherLoggerAdif.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS swl hunter)
target_compile_definitions(bench_swl PRIVATE KESTRELOG_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
