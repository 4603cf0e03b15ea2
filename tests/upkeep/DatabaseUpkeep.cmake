# Compaction, backup and restore on real SQLCipher files, with copies that fail halfway.
kestrelog_add_test(NAME test_database_upkeep
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDatabaseUpkeep.cpp LIBS upkeep)
# Databases from outside crafted against the engine, through the restore, the reference update
# and start-up; a log that Debian's own sqlcipher shell wrote, through every upkeep step.
kestrelog_add_test(NAME test_outside_databases
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestOutsideDatabases.cpp LIBS upkeep)
