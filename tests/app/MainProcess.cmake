kestrelog_add_test(NAME test_main_process
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainProcess.cpp LIBS core TIMEOUT 120)
target_compile_definitions(test_main_process PRIVATE KESTRELOG_PROGRAM="$<TARGET_FILE:kestrelog>")
add_dependencies(test_main_process kestrelog)
kestrelog_add_test(NAME test_window_openers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestWindowOpeners.cpp ${CMAKE_SOURCE_DIR}/src/app/WindowOpeners.cpp
  LIBS upkeep manager qsl cluster expeditioner swl hunter)
target_include_directories(test_window_openers PRIVATE ${CMAKE_SOURCE_DIR}/src/app)
