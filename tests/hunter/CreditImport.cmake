kestrelog_add_test(NAME test_credit_import
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestCreditImport.cpp LIBS hunter swl)
