kestrelog_add_bench(NAME bench_convert
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchConvert.cpp ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS convert)
