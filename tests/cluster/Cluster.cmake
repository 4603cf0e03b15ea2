kestrelog_add_test(NAME test_cluster_text
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestClusterText.cpp LIBS cluster)
kestrelog_add_test(NAME test_form_packet
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormPacket.cpp LIBS cluster)
