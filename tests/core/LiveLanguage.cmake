# A language chosen while the main window is open, on a screen of 1024x768; the profile editor
# keeps the mail password in a real Secret Service.
kestrelog_add_test(NAME test_live_language
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestLiveLanguage.cpp LIBS core
  WRAPPER ${CMAKE_SOURCE_DIR}/tests/platform/with-keyring
  ENVIRONMENT KESTRELOG_SECRET_SERVICE=keyring
    QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/platform/screen-1024x768.json
  TIMEOUT 180)
