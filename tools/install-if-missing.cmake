# cmake -DFROM=<folder> -DTO=<folder> -DNAMES=<a,b> -P install-if-missing.cmake
# Copies each named file from FROM into TO unless TO already holds one of that name in any
# case: the copy there may be a user's data.
cmake_minimum_required(VERSION 3.25)

foreach(var FROM TO NAMES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "install-if-missing: ${var} is not set")
  endif()
endforeach()

string(REPLACE "," ";" NAMES "${NAMES}")
file(MAKE_DIRECTORY "${TO}")
file(GLOB present RELATIVE "${TO}" "${TO}/*")
list(TRANSFORM present TOLOWER)

foreach(name IN LISTS NAMES)
  string(TOLOWER "${name}" lower)
  if(lower IN_LIST present)
    continue()
  endif()
  # Renamed into place only when whole, so an interrupted copy is not taken for a database.
  file(COPY_FILE "${FROM}/${name}" "${TO}/${name}.part")
  file(RENAME "${TO}/${name}.part" "${TO}/${name}")
  message(STATUS "Installed ${TO}/${name}")
endforeach()
