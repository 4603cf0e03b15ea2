// A QSL label template as the label window opens one.
#include "FuzzInput.h"
#include "LabelTemplate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ApriModello(fuzz::asFile(data, size, QStringLiteral("input.mod")));
    return 0;
}
