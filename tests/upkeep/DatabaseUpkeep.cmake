# Compaction, backup and restore on real SQLCipher files, with copies that fail halfway.
kestrelog_add_test(NAME test_database_upkeep
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDatabaseUpkeep.cpp LIBS upkeep)
