# tools/test --sanitize: the program, its tests and the engine under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build folder of their own.
option(KESTRELOG_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KESTRELOG_SANITIZE)
  if(KESTRELOG_ODR_CHECK)
    message(FATAL_ERROR "KESTRELOG_SANITIZE: configure with -DKESTRELOG_ODR_CHECK=OFF (the check links without the sanitizers' runtimes)")
  endif()
  # Recoverable, so a report that tools/sanitizers suppresses goes on; every other one ends the
  # run (halt_on_error in tools/test).
  add_compile_options(-fsanitize=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=undefined)
  # The .xls reader runs within a 1 GiB address space, which AddressSanitizer's shadow memory
  # alone exceeds: it and its library get the undefined-behaviour checks only. Its fuzz target
  # runs the same code under AddressSanitizer.
  set(_kestrelog_asan "$<NOT:$<OR:$<STREQUAL:$<TARGET_PROPERTY:NAME>,xlsbook>,$<STREQUAL:$<TARGET_PROPERTY:NAME>,kestrelog-xlsreader>>>")
  add_compile_options("$<${_kestrelog_asan}:-fsanitize=address>")
  add_link_options("$<${_kestrelog_asan}:-fsanitize=address>")
endif()
