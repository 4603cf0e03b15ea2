kestrelog_add_test(NAME test_hunter_import
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestHunterImport.cpp LIBS hunter)
