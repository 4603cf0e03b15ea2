kestrelog_add_test(NAME test_form_user
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormUser.cpp LIBS core
  WRAPPER ${CMAKE_SOURCE_DIR}/tests/platform/with-keyring
  ENVIRONMENT KESTRELOG_SECRET_SERVICE=keyring TIMEOUT 120)
