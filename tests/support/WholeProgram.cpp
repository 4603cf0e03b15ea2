#include "WindowOpeners.h"

// A reference to the toolbar's openers, kept by the compiler, so the linker takes from the
// libraries every object the program takes: the test then runs with the same definitions.
[[gnu::used]] static void (*const wholeProgram)() = &RegisterWindowOpeners;
