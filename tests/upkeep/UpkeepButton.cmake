# The main toolbar's DATABASE button opens the upkeep dialog modal.
kestrelog_add_test(NAME test_upkeep_button
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestUpkeepButton.cpp ${CMAKE_SOURCE_DIR}/src/app/WindowOpeners.cpp
  LIBS upkeep expeditioner cluster)
target_include_directories(test_upkeep_button PRIVATE ${CMAKE_SOURCE_DIR}/src/app)
