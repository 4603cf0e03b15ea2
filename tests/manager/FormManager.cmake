kestrelog_add_test(NAME test_form_manager
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormManager.cpp LIBS manager hunter swl)
