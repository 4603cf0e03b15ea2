kestrelog_add_test(NAME test_qt_translation
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestQtTranslation.cpp LIBS core)
