# The .xls reader's records and container, over files built in the test record by record.
kestrelog_add_test(NAME test_xls_book
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestXlsBook.cpp ${CMAKE_SOURCE_DIR}/src/xlsreader/XlsBook.cpp)
target_include_directories(test_xls_book PRIVATE ${CMAKE_SOURCE_DIR}/src/xlsreader)
