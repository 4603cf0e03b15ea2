kestrelog_add_test(NAME test_hunter_toolbar
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestHunterToolbar.cpp LIBS hunter convert)
