kestrelog_add_test(NAME test_main_process
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainProcess.cpp LIBS core TIMEOUT 120)
target_compile_definitions(test_main_process PRIVATE KESTRELOG_PROGRAM="$<TARGET_FILE:kestrelog>")
add_dependencies(test_main_process kestrelog)
kestrelog_add_test(NAME test_window_openers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestWindowOpeners.cpp LIBS window_openers)
kestrelog_add_test(NAME test_keyboard_paths
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestKeyboardPaths.cpp LIBS window_openers)
