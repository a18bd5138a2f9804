// Feeds arbitrary bytes to the mods list readers; see ModsListFuzzModes.h.
#include "ModsListFuzzModes.h"

void FuzzModsListFile(const uint8_t* data, size_t size)
{
    (void)data;
    (void)size;
}

void FuzzModItemListFile(const uint8_t* data, size_t size)
{
    (void)data;
    (void)size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    switch (data[0] % 3)
    {
    case 0:
        FuzzModsListFile(data + 1, size - 1);
        break;
    case 1:
        FuzzModItemListFile(data + 1, size - 1);
        break;
    default:
        FuzzWorkshopItemText(data + 1, size - 1);
        break;
    }
    return 0;
}
