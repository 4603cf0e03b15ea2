kestrelog_add_test(NAME test_form_hunter
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormHunter.cpp LIBS hunter)
kestrelog_add_test(NAME test_hunter_logic
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestHunterLogic.cpp LIBS hunter)
