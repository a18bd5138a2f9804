/*
 * Passes a property set to the destroyer installed last; a null set or no destroyer does nothing.
 */
#include "scene/entities/EntityReplicationData.h"

namespace
{
MPPropertySetDestroyer g_destroyer = nullptr;
} // namespace

void SetMPPropertySetDestroyer(MPPropertySetDestroyer destroyer)
{
    g_destroyer = destroyer;
}

void DestroyMPPropertySet(MPPropertySet* set)
{
    if (set != nullptr && g_destroyer != nullptr)
        g_destroyer(set);
}
