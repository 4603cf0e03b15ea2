kestrelog_add_test(NAME test_master_archive
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMasterArchive.cpp LIBS manager)
