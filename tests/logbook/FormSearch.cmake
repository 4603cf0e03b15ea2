kestrelog_add_test(NAME test_form_search
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormSearch.cpp LIBS hunter)
