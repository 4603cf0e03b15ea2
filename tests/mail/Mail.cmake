kestrelog_add_test(NAME test_mail_encodings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMailEncodings.cpp LIBS mail)
kestrelog_add_test(NAME test_mail_checks
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMailChecks.cpp LIBS mail)
kestrelog_add_test(NAME test_mail_properties
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMailProperties.cpp LIBS mail)
kestrelog_add_test(NAME test_mail_session
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMailSession.cpp LIBS mail)
kestrelog_add_test(NAME test_mail_delivery
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMailDelivery.cpp LIBS mail)
kestrelog_add_test(NAME test_form_email
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormEmail.cpp LIBS mail)
