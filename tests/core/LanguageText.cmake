kestrelog_add_test(NAME test_language_text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestLanguageText.cpp LIBS core)
kestrelog_add_test(NAME test_own_text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestOwnText.cpp LIBS core)
