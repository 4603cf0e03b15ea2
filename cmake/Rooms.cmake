# What the rooms of src/ expect of the project that adds them, shared by the program's build and
# the fuzz build (fuzz/CMakeLists.txt), which adds the readers' rooms as they are. The project
# sets KESTRELOG_INSTALL_DIR (where the .xls reader process is laid) and KESTRELOG_XLSREADER_PATH
# (where the workbook reader looks for it when it is not beside the running program) first.
# Defines KESTRELOG_RESOURCES_DIR and the target sqlcipher_engine.
get_filename_component(KESTRELOG_RESOURCES_DIR "${CMAKE_CURRENT_LIST_DIR}/../resources" ABSOLUTE)

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_AUTOUIC_SEARCH_PATHS ${KESTRELOG_RESOURCES_DIR}/layouts)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport Multimedia LinguistTools)
find_package(Qt6Keychain REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SHAPELIB REQUIRED IMPORTED_TARGET shapelib)

include(${CMAKE_CURRENT_LIST_DIR}/SqlCipherEngine.cmake)
