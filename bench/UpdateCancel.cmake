kestrelog_add_bench(NAME bench_update_cancel
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchUpdateCancel.cpp
  LIBS upkeep)
