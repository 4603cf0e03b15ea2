# Every reader of a file refuses a FIFO, a device, a folder and a file that blocks on read.
kestrelog_add_test(NAME test_special_files
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestSpecialFiles.cpp LIBS logbook Qt6::Widgets)
