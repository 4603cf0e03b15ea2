# The data layer: connections, record sets, transactions, faults of the disk, the page-size copy.

kestrelog_add_test(NAME test_database
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDatabase.cpp LIBS db)
kestrelog_add_test(NAME test_recordset
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestRecordSet.cpp LIBS db)
kestrelog_add_test(NAME test_recordsetmodel
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestRecordSetModel.cpp LIBS db Qt6::Widgets)
# Mounts a small tmpfs in a mount namespace of its own where it may, else limits file sizes.
kestrelog_add_test(NAME test_database_faults
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDatabaseFaults.cpp LIBS db)
