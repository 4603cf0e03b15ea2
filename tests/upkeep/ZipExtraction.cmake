# The zip reader's extraction over archives written by zip and Python's zipfile.
kestrelog_add_test(NAME test_zip_extraction
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestZipExtraction.cpp LIBS upkeep)
