kestrelog_add_bench(NAME bench_xml_scanner
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchXmlScanner.cpp ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS formats)
