kestrelog_add_test(NAME test_log_windows
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestLogWindows.cpp LIBS hunter swl expeditioner manager)
