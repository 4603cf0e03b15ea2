kestrelog_add_test(NAME test_select_current_row
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestSelectCurrentRow.cpp LIBS core)
