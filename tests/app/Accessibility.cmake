# Every window's accessibility tree, as a screen reader reads it.
kestrelog_add_test(NAME test_accessibility
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestAccessibility.cpp LIBS window_openers
  ENVIRONMENT QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_LIST_DIR}/screen-1600x1000.json
  TIMEOUT 180)
