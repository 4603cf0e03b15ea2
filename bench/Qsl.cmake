kestrelog_add_bench(NAME bench_label_preview
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchLabelPreview.cpp ${CMAKE_CURRENT_LIST_DIR}/RatioReporter.cpp
  LIBS qsl)
