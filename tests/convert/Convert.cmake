kestrelog_add_test(NAME test_dbf_conversion
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDbfConversion.cpp LIBS convert)
target_compile_definitions(test_dbf_conversion PRIVATE
  KESTRELOG_ADIF_READER="${CMAKE_CURRENT_LIST_DIR}/read-adif.py")
kestrelog_add_test(NAME test_form_conversione
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormConversione.cpp LIBS convert)
