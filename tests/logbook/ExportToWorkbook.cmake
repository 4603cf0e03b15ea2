kestrelog_add_test(NAME test_export_to_workbook
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestExportToWorkbook.cpp LIBS logbook)
