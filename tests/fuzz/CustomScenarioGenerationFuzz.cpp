#include "CustomContentFuzzModes.h"

void FuzzCustomScenarioGeneration(const uint8_t* data, size_t size)
{
    (void)data;
    (void)size;
}
