# Mounts a small tmpfs in a mount namespace of its own where it may, else limits file sizes.
kestrelog_add_test(NAME test_database_page_size
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDatabasePageSize.cpp LIBS db)
