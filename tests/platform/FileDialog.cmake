# Qt's file dialog as the real prompts open it, in each of the program's languages (Qt's own
# translation, as the language switch installs it), on a small screen; once more with German
# dates and sizes.
kestrelog_add_test(NAME test_file_dialog_columns
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFileDialogColumns.cpp LIBS platform
  ENVIRONMENT QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screen-1024x768.json LC_ALL=C.UTF-8)
kestrelog_add_test_run(NAME test_file_dialog_columns_german_locale OF test_file_dialog_columns
  ENVIRONMENT QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screen-1024x768.json LC_ALL=de_DE.UTF-8)
