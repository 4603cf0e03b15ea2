kestrelog_add_test(NAME test_database
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDatabase.cpp LIBS platform)
kestrelog_add_test(NAME test_recordset
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestRecordSet.cpp LIBS platform)
kestrelog_add_test(NAME test_recordsetmodel
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestRecordSetModel.cpp LIBS platform)
