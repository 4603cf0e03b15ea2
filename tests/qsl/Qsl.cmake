kestrelog_add_test(NAME test_kt_etichette
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestKTEtichette.cpp LIBS qsl)
kestrelog_add_test(NAME test_label_printer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestLabelPrinter.cpp LIBS qsl)
kestrelog_add_test(NAME test_anteprima_frm
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestAnteprimaFrm.cpp LIBS qsl)
kestrelog_add_test(NAME test_label_numbers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestLabelNumbers.cpp LIBS qsl)
kestrelog_add_test(NAME test_qsl_queue
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestQslQueue.cpp LIBS qsl)
kestrelog_add_test(NAME test_label_wizard
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestLabelWizard.cpp LIBS qsl hunter expeditioner)
# The label wizard printing through a cupsd the test starts, whose queues write into the test's
# folder; the pages are drawn by Ghostscript and measured.
kestrelog_add_test(NAME test_label_print_service
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestLabelPrintService.cpp LIBS qsl TIMEOUT 240)
