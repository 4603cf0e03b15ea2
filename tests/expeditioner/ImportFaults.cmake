# Mounts a small tmpfs as DataFiles in a mount namespace of its own where it may, else limits
# file sizes.
kestrelog_add_test(NAME test_import_faults
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestImportFaults.cpp LIBS expeditioner hunter)
