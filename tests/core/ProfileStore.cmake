# The profile row with the mail password in a real Secret Service, and again on a session bus
# where no credential store answers.
kestrelog_add_test(NAME test_profile_store
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestProfileStore.cpp LIBS core
  WRAPPER ${CMAKE_SOURCE_DIR}/tests/platform/with-keyring
  ENVIRONMENT KESTRELOG_SECRET_SERVICE=keyring TIMEOUT 120)
kestrelog_add_test_run(NAME test_profile_store_no_keyring OF test_profile_store
  WRAPPER ${CMAKE_SOURCE_DIR}/tests/platform/with-keyring --bus-only
  ENVIRONMENT KESTRELOG_SECRET_SERVICE=none TIMEOUT 120)
