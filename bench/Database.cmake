kestrelog_add_bench(NAME bench_database
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchDatabase.cpp ${CMAKE_CURRENT_LIST_DIR}/BenchData.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS db)
kestrelog_add_bench(NAME bench_recordset
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchRecordSet.cpp ${CMAKE_CURRENT_LIST_DIR}/BenchData.cpp
          ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS db)
