kestrelog_add_test(NAME test_pasted_boxes
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestPastedBoxes.cpp LIBS core logbook cluster manager)
