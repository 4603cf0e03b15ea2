kestrelog_add_bench(NAME bench_adif
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchAdif.cpp ${CMAKE_CURRENT_LIST_DIR}/OtherLoggerAdif.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS core)
