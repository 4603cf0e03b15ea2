# The program links none of the doubles that tests install (tests/support).
add_test(NAME test_program_without_doubles COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-no-doubles $<TARGET_FILE:kestrelog>)
