kestrelog_add_test(NAME test_adif
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestAdif.cpp LIBS core)
kestrelog_add_test(NAME test_safe_file_name
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestSafeFileName.cpp LIBS core)
