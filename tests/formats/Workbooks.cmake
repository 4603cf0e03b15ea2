# The zip layer and the workbook reader, over fixtures written by zip, Python's zipfile,
# openpyxl and LibreOffice (see the scripts beside them).
kestrelog_add_test(NAME test_zip_archive
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestZipArchive.cpp LIBS formats)
kestrelog_add_test(NAME test_workbook_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestWorkbookReader.cpp LIBS formats)
# A program that reads an .xls file, for the test that ends it during the read.
add_executable(xls_read_helper ${CMAKE_CURRENT_LIST_DIR}/XlsReadHelper.cpp)
target_link_libraries(xls_read_helper PRIVATE formats)
target_compile_definitions(test_workbook_reader PRIVATE XLS_READ_HELPER="$<TARGET_FILE:xls_read_helper>")
add_dependencies(test_workbook_reader xls_read_helper)
# The workbook writer.
kestrelog_add_test(NAME test_workbook_write
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestWorkbookWrite.cpp LIBS formats)
