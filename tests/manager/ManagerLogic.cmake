kestrelog_add_test(NAME test_manager_logic
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestManagerLogic.cpp LIBS manager)
