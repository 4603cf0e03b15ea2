kestrelog_add_test(NAME test_database_connections
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDatabaseConnections.cpp LIBS core)
kestrelog_add_test(NAME test_schema_upgrade
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestSchemaUpgrade.cpp LIBS core)

kestrelog_add_test(NAME test_shipped_databases
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestShippedDatabases.cpp LIBS core)
target_compile_definitions(test_shipped_databases PRIVATE
  KESTRELOG_SHIPPED_DIR="${KESTRELOG_SHIPPED_DIR}"
  KESTRELOG_MAKE_DATABASES="$<TARGET_FILE:make-databases>"
  KESTRELOG_CMAKE="${CMAKE_COMMAND}")
add_dependencies(test_shipped_databases shipped-databases make-databases)
