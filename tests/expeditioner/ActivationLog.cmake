kestrelog_add_test(NAME test_form_attivatore
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormAttivatore.cpp LIBS expeditioner)
kestrelog_add_test(NAME test_activation_logic
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestActivationLogic.cpp LIBS expeditioner)
