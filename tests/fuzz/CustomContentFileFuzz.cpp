// Feeds arbitrary bytes to the custom content readers.
#include "CustomContentFuzzModes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0 && (data[0] & 1) != 0)
        FuzzCustomScenarioGeneration(data + 1, size - 1);
    return 0;
}
