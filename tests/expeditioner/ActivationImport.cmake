kestrelog_add_test(NAME test_activation_import
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestActivationImport.cpp LIBS expeditioner)
