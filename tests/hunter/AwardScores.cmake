kestrelog_add_test(NAME test_award_scores
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestAwardScores.cpp LIBS hunter mail)
