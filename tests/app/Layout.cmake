# The main window reads the profile, whose mail password is in a real Secret Service. The
# windows are placed on a desktop of a common size rather than the offscreen default.
kestrelog_add_test(NAME test_window_layout
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestWindowLayout.cpp LIBS expeditioner hunter
  WRAPPER ${CMAKE_SOURCE_DIR}/tests/platform/with-keyring
  ENVIRONMENT KESTRELOG_SECRET_SERVICE=keyring
    QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screen-1600x1000.json
  TIMEOUT 180)
# The same on a real X server (Xvfb, 1600x1000, through xcb): frames, fonts and first sizes
# as a user's desktop gives them.
kestrelog_add_test_run(NAME test_window_layout_xcb OF test_window_layout
  WRAPPER ${CMAKE_SOURCE_DIR}/tests/support/with-xvfb ${CMAKE_SOURCE_DIR}/tests/platform/with-keyring
  ENVIRONMENT KESTRELOG_SECRET_SERVICE=keyring
  TIMEOUT 240)
