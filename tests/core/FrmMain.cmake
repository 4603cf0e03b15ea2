# The profile editor it opens keeps the mail password in a real Secret Service.
kestrelog_add_test(NAME test_frm_main
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFrmMain.cpp LIBS core
  WRAPPER ${CMAKE_SOURCE_DIR}/tests/platform/with-keyring
  ENVIRONMENT KESTRELOG_SECRET_SERVICE=keyring TIMEOUT 180)
kestrelog_add_test_run(NAME test_frm_main_no_keyring OF test_frm_main
  WRAPPER ${CMAKE_SOURCE_DIR}/tests/platform/with-keyring --bus-only
  ENVIRONMENT KESTRELOG_SECRET_SERVICE=none TIMEOUT 120)
