# The database engine, compiled into the program: SQLCipher 4.14.0 on SQLite 3.51.3, from the
# source that tools/install-deps unpacks into .deps/ after checking its hash. The configure step
# checks the two files again against the same pins, so a stale or altered copy never builds.
# Defines the target sqlcipher_engine.
get_filename_component(_engine_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(KESTRELOG_SQLCIPHER_DIR "${_engine_root}/.deps/sqlcipher-4.14.0" CACHE PATH
  "Folder of the SQLCipher amalgamation (sqlite3.c, sqlite3.h)")
file(STRINGS "${_engine_root}/tools/sqlcipher.sha256" _engine_pins)
foreach(_pin IN LISTS _engine_pins)
  string(REGEX MATCH "^([0-9a-f]+)  (sqlite3\\.[ch])$" _match "${_pin}")
  if(NOT _match)
    continue()
  endif()
  set(_file "${KESTRELOG_SQLCIPHER_DIR}/${CMAKE_MATCH_2}")
  set(_expected "${CMAKE_MATCH_1}")
  if(NOT EXISTS "${_file}")
    message(FATAL_ERROR "${_file} is missing: run tools/install-deps")
  endif()
  file(SHA256 "${_file}" _actual)
  if(NOT _actual STREQUAL _expected)
    message(FATAL_ERROR "${_file} is not the pinned release (sha256 ${_actual}): run tools/install-deps")
  endif()
endforeach()

find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(Threads REQUIRED)
# The fuzz build leaves the engine uninstrumented, so it may link the archive that the program's
# build of this tree made (tools/test passes it) instead of compiling the engine a second time.
set(KESTRELOG_ENGINE_ARCHIVE "" CACHE FILEPATH "The engine's archive from the program's build of this tree")
if(KESTRELOG_ENGINE_ARCHIVE)
  if(NOT EXISTS "${KESTRELOG_ENGINE_ARCHIVE}")
    message(FATAL_ERROR "KESTRELOG_ENGINE_ARCHIVE: ${KESTRELOG_ENGINE_ARCHIVE} does not exist")
  endif()
  add_library(sqlcipher_engine STATIC IMPORTED)
  set_target_properties(sqlcipher_engine PROPERTIES IMPORTED_LOCATION "${KESTRELOG_ENGINE_ARCHIVE}")
  target_include_directories(sqlcipher_engine SYSTEM INTERFACE "${KESTRELOG_SQLCIPHER_DIR}")
  target_compile_definitions(sqlcipher_engine INTERFACE SQLITE_HAS_CODEC)
  target_link_libraries(sqlcipher_engine INTERFACE OpenSSL::Crypto Threads::Threads m)
  return()
endif()
add_library(sqlcipher_engine STATIC "${KESTRELOG_SQLCIPHER_DIR}/sqlite3.c")
target_include_directories(sqlcipher_engine SYSTEM PUBLIC "${KESTRELOG_SQLCIPHER_DIR}")
# The key functions are declared only with the codec on.
target_compile_definitions(sqlcipher_engine PUBLIC SQLITE_HAS_CODEC)
target_compile_definitions(sqlcipher_engine PRIVATE
  _GNU_SOURCE HAVE_STDINT_H=1 HAVE_USLEEP=1
  SQLITE_EXTRA_INIT=sqlcipher_extra_init SQLITE_EXTRA_SHUTDOWN=sqlcipher_extra_shutdown
  SQLCIPHER_CRYPTO_OPENSSL
  # The codec keeps temporary tables in memory, never in a clear file.
  SQLITE_TEMP_STORE=2
  SQLITE_THREADSAFE=1
  # Only what the program uses: no extension loading, no JSON; FTS, RTREE and GEOPOLY are left
  # out by default. A database's schema may call no function that is not marked harmless, and
  # a file is read, never mapped.
  SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_JSON
  SQLITE_TRUSTED_SCHEMA=0
  SQLITE_MAX_MMAP_SIZE=0
  # Its failures reach the program as error codes and texts; nothing goes to the console.
  SQLCIPHER_OMIT_LOG)
# Not our code: its warnings are not ours to mend.
target_compile_options(sqlcipher_engine PRIVATE -w)
set_target_properties(sqlcipher_engine PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_libraries(sqlcipher_engine PUBLIC OpenSSL::Crypto Threads::Threads m)
