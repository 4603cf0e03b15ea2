# The upkeep dialog driven as a user would, the reference update against Python's
# http.server on loopback with archives written by zip.
kestrelog_add_test(NAME test_form_dbasa
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestFormDBasa.cpp LIBS upkeep qsl swl window_openers)
