# The zip layer and the workbook reader, over fixtures written by zip, Python's zipfile,
# openpyxl and LibreOffice (see the scripts beside them).
kestrelog_add_test(NAME test_zip_archive
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestZipArchive.cpp LIBS platform)
kestrelog_add_test(NAME test_workbook_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestWorkbookReader.cpp LIBS platform)
