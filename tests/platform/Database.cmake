kestrelog_add_test(NAME test_database
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDatabase.cpp LIBS platform)
kestrelog_add_test(NAME test_recordset
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestRecordSet.cpp LIBS platform)
kestrelog_add_test(NAME test_recordsetmodel
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestRecordSetModel.cpp LIBS platform)
# Mounts a small tmpfs in a mount namespace of its own where it may, else limits file sizes.
kestrelog_add_test(NAME test_database_faults
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDatabaseFaults.cpp LIBS platform)
