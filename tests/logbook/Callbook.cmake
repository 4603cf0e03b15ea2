kestrelog_add_test(NAME test_callbook
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestCallbook.cpp LIBS logbook)
kestrelog_add_test(NAME test_entry_routines
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestEntryRoutines.cpp LIBS logbook)
