kestrelog_add_test(NAME test_form_abbazie
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormAbbazie.cpp LIBS core)
kestrelog_add_test(NAME test_reference_search
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestReferenceSearch.cpp LIBS core)
