# dBASE tables read in the code page they declare.
kestrelog_add_test(NAME test_dbase_code_page
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDbaseCodePage.cpp LIBS formats)
