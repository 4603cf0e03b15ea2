# The program's link keeps its ODR check (a Ninja build with the check on, as tools/build makes).
if(KESTRELOG_ODR_CHECK AND CMAKE_GENERATOR MATCHES "Ninja")
  add_test(NAME test_odr_link COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-odr-link ${CMAKE_BINARY_DIR})
endif()
