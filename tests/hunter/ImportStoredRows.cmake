kestrelog_add_test(NAME test_import_stored_rows
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestImportStoredRows.cpp LIBS hunter expeditioner)
