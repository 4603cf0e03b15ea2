kestrelog_add_test(NAME test_manager_workbooks
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestManagerWorkbooks.cpp LIBS manager)
