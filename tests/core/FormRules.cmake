kestrelog_add_test(NAME test_form_rules
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormRules.cpp LIBS core platform_doubles)
