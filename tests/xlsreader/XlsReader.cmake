# The .xls reader's records and container, over files built in the test record by record.
set(XLS_BOOK_SOURCES XlsBook.cpp XlsBiff.cpp XlsSheet.cpp XlsCompoundFile.cpp XlsRecords.cpp XlsStrings.cpp
  XlsFormula.cpp)
list(TRANSFORM XLS_BOOK_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/xlsreader/)
kestrelog_add_test(NAME test_xls_book
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestXlsBook.cpp ${XLS_BOOK_SOURCES})
target_include_directories(test_xls_book PRIVATE ${CMAKE_SOURCE_DIR}/src/xlsreader)
