kestrelog_add_test(NAME test_kt_etichette
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestKTEtichette.cpp LIBS qsl)
kestrelog_add_test(NAME test_label_printer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestLabelPrinter.cpp LIBS qsl)
kestrelog_add_test(NAME test_anteprima_frm
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestAnteprimaFrm.cpp LIBS qsl)
