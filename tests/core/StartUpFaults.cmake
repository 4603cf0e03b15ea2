kestrelog_add_test(NAME test_start_up_faults
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestStartUpFaults.cpp LIBS core)
