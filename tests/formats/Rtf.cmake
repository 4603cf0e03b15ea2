# The RTF reader; some documents are written by pandoc while the test runs, the others are
# fixtures written by LibreOffice.
kestrelog_add_test(NAME test_rtf_reader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestRtfReader.cpp LIBS formats Qt6::Widgets)
