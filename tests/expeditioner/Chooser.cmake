kestrelog_add_test(NAME test_form_exp
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormExp.cpp LIBS expeditioner)
kestrelog_add_test(NAME test_worked_call_finder
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestWorkedCallFinder.cpp LIBS expeditioner)
