# The code page, the comma-separated text and the WAV header.
kestrelog_add_test(NAME test_windows1252
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestWindows1252.cpp LIBS formats)
kestrelog_add_test(NAME test_csv_text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestCsvText.cpp LIBS formats)
kestrelog_add_test(NAME test_wav_info
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestWavInfo.cpp LIBS formats)
kestrelog_add_test(NAME test_their_words
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestTheirWords.cpp LIBS formats)
