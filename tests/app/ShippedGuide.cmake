# The user's guide as committed and as the build puts it into the installation's Modules.
kestrelog_add_test(NAME test_shipped_guide
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestShippedGuide.cpp LIBS platform)
target_compile_definitions(test_shipped_guide PRIVATE KESTRELOG_INSTALL_DIR="${KESTRELOG_INSTALL_DIR}")
add_dependencies(test_shipped_guide install-user-guide)
