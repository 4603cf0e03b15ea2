kestrelog_add_test(NAME test_shared_helpers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestSharedHelpers.cpp LIBS core)
