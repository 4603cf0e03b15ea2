kestrelog_add_bench(NAME bench_cluster
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchCluster.cpp
  LIBS cluster)
