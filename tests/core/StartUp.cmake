kestrelog_add_test(NAME test_start_up
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestStartUp.cpp LIBS core)
