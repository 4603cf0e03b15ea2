# Compaction, backup and restore on real SQLCipher files, with copies that fail halfway.
kestrelog_add_test(NAME test_database_upkeep
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDatabaseUpkeep.cpp LIBS upkeep)
# Databases from outside crafted against the engine, through the restore, the reference update
# and start-up; a log that Debian's own sqlcipher shell wrote, through every upkeep step.
# Some 150 crafted files, each made, flushed to disk and refused: longer than most on a busy disk.
kestrelog_add_test(NAME test_outside_databases TIMEOUT 600
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestOutsideDatabases.cpp LIBS upkeep)
