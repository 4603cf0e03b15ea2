# Every reader of a file refuses a FIFO, a device, a folder and a file that blocks on read.
kestrelog_add_test(NAME test_unusual_files
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestUnusualFiles.cpp LIBS logbook Qt6::Widgets)
