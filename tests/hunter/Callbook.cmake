kestrelog_add_test(NAME test_callbook
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestCallbook.cpp LIBS hunter)
kestrelog_add_test(NAME test_entry_routines
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestEntryRoutines.cpp LIBS hunter)
kestrelog_add_test(NAME test_voice_cues
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestVoiceCues.cpp LIBS hunter)
