# The main toolbar's DATABASE button opens the upkeep dialog modal.
kestrelog_add_test(NAME test_upkeep_button
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestUpkeepButton.cpp LIBS window_openers)
