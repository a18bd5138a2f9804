/*
 * Registers the pairing record with the reflection system and prints the label its list elements
 * are shown by.
 */
#include "game/content/DravonInitialSetupIdPair.h"

#include <cstdio>

static const RTTIRegistration<DravonInitialSetupIdPair> s_initialSetupIdPairRegistration;

namespace
{
const char* InitialSetupIdPairText(const NameString& name)
{
    // An empty name becomes an empty string, so a pair with only the dweller set "Family" is
    // labelled " :: Family".
    return name.IsEmpty() ? "" : name.GetText();
}
} // namespace

void DravonInitialSetupIdPair::RegisterRTTI(RTTIClassBuilder<DravonInitialSetupIdPair>& builder)
{
    using P = DravonInitialSetupIdPair;
    builder.SetDisplayText<&P::PrintLabel>();
    builder.Add("ComplicationTier", &P::m_complicationTier);
    builder.Add("ShelterSetupName", &P::m_shelterSetupName);
    builder.Add("DwellerSetName", &P::m_dwellerSetName);
}

void DravonInitialSetupIdPair::PrintLabel(const DravonInitialSetupIdPair& pair, char* buffer, u32 size)
{
    // With no buffer or no room for the terminator, nothing is written.
    if (buffer != nullptr && size > 0)
    {
        std::snprintf(buffer, size, "%s :: %s", InitialSetupIdPairText(pair.m_shelterSetupName),
                      InitialSetupIdPairText(pair.m_dwellerSetName));
    }
}
