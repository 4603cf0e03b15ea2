# Platform services tested against the real thing: a Secret Service, a sound server,
# the runtime folder. Sound and credentials also run where their service is missing.

kestrelog_add_test(NAME test_sound
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestSound.cpp LIBS platform
  WRAPPER ${CMAKE_CURRENT_LIST_DIR}/with-pulse
  ENVIRONMENT KESTRELOG_SOUND_SERVER=pulse TIMEOUT 120)
kestrelog_add_test_run(NAME test_sound_no_server OF test_sound
  ENVIRONMENT KESTRELOG_SOUND_SERVER=none TIMEOUT 120)

kestrelog_add_test(NAME test_credential_store
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestCredentialStore.cpp LIBS platform
  WRAPPER ${CMAKE_CURRENT_LIST_DIR}/with-keyring
  ENVIRONMENT KESTRELOG_SECRET_SERVICE=keyring TIMEOUT 120)
# No session bus at all, and a bus on which no Secret Service answers.
kestrelog_add_test_run(NAME test_credential_store_no_bus OF test_credential_store
  ENVIRONMENT KESTRELOG_SECRET_SERVICE=none TIMEOUT 120)
kestrelog_add_test_run(NAME test_credential_store_no_service OF test_credential_store
  WRAPPER ${CMAKE_CURRENT_LIST_DIR}/with-keyring --bus-only
  ENVIRONMENT KESTRELOG_SECRET_SERVICE=none TIMEOUT 120)

kestrelog_add_test(NAME test_single_instance
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestSingleInstance.cpp LIBS platform)
