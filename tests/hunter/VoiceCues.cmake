kestrelog_add_test(NAME test_voice_cues
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestVoiceCues.cpp LIBS hunter)
