kestrelog_add_test(NAME test_swl_logic
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestSwlLogic.cpp LIBS swl)
kestrelog_add_test(NAME test_form_swl
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormSwl.cpp LIBS swl)
