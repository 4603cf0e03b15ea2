kestrelog_add_test(NAME test_log_check
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestLogCheck.cpp LIBS manager)
