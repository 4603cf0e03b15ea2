kestrelog_add_bench(NAME bench_mail
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BenchMail.cpp
  LIBS mail)
target_include_directories(bench_mail PRIVATE ${CMAKE_SOURCE_DIR}/tests/mail)
target_compile_definitions(bench_mail PRIVATE KESTRELOG_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
