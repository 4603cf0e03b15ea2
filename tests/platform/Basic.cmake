# The small platform classes: settings, text files, clock, shell, prompts, windows, busy loops.

kestrelog_add_test(NAME test_settings_store
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestSettingsStore.cpp LIBS platform)
kestrelog_add_test(NAME test_text_file
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestTextFile.cpp LIBS platform)
kestrelog_add_test(NAME test_clock
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestClock.cpp LIBS platform)
kestrelog_add_test(NAME test_shell
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestShell.cpp LIBS platform)
kestrelog_add_test(NAME test_prompts
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestPrompts.cpp LIBS platform)
kestrelog_add_test(NAME test_window_registry
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestWindowRegistry.cpp LIBS platform)
kestrelog_add_test(NAME test_busy_guard
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestBusyGuard.cpp LIBS platform)
