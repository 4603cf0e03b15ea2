kestrelog_add_test(NAME test_language_text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestLanguageText.cpp LIBS core)
kestrelog_add_test(NAME test_translations
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestTranslations.cpp LIBS core)
# The translation files hold every text the sources mark, each translated, nothing left over.
add_test(NAME test_translation_files_current COMMAND ${CMAKE_SOURCE_DIR}/tools/update-translations --check)
