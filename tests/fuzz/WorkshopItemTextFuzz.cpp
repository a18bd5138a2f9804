// The offline workshop's "item.txt" reader under arbitrary bytes.
#include "ModsListFuzzModes.h"

void FuzzWorkshopItemText(const uint8_t* data, size_t size)
{
    (void)data;
    (void)size;
}
