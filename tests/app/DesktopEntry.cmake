# The desktop's files as committed: validated by the desktop's own tools, the icons the render
# of the SVG, the release the build's.
add_test(NAME test_desktop_files
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-desktop-files ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
# The portable folder's command that puts them into a home of the test's own, and the entry
# started as a launcher starts it, on an X server, where the window's icon can be read.
kestrelog_add_test(NAME test_desktop_entry
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDesktopEntry.cpp LIBS core
  WRAPPER ${CMAKE_SOURCE_DIR}/tests/support/with-xvfb TIMEOUT 300)
target_compile_definitions(test_desktop_entry PRIVATE KESTRELOG_INSTALL_DIR="${KESTRELOG_INSTALL_DIR}")
add_dependencies(test_desktop_entry kestrelog)
