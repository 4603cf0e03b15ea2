# The .xls reader's records and container, over files built in the test record by record.
kestrelog_add_test(NAME test_xls_book
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestXlsBook.cpp LIBS xlsbook)
