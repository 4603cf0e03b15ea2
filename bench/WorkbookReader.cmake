kestrelog_add_bench(NAME bench_workbook_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchWorkbookReader.cpp ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS formats)
