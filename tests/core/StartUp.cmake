kestrelog_add_test(NAME test_start_up
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestStartUp.cpp LIBS core)
kestrelog_add_test(NAME test_program_arguments
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestProgramArguments.cpp LIBS core)
