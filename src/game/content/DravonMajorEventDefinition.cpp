/*
 * Registers the header's description of a major event, with its id offered by name.
 */
#include "game/content/DravonMajorEventDefinition.h"

#include "game/config/EnumeratedValueProperty.h"

static const RTTIRegistration<DravonMajorEventDefinition> s_majorEventDefinitionRegistration;

namespace
{
// The position of a name is the stored value, so the order must match MajorEventId: index 4 is
// "Summer" and kSummer is 4. New names go before the closing nullptr.
const char* const kMajorEventDefinitionIdNames[] = {"Winter Start", "Winter End", "Bandits Attack Start",
                                                    "Bandits Attack End", "Summer", "Winter of the century",
                                                    nullptr};
} // namespace

void DravonMajorEventDefinition::RegisterRTTI(RTTIClassBuilder<DravonMajorEventDefinition>& builder)
{
    using D = DravonMajorEventDefinition;
    AddEnumeratedValue(builder, "MajorEventID", &D::m_majorEventId, kMajorEventDefinitionIdNames);
    builder.Add("Title", &D::m_title);
    builder.Add("Description", &D::m_description);
    builder.Add("Picture", &D::m_picture);
    builder.Add("TileData", &D::m_tileData, 0, "x = tileX, y = tileY, z = maxTilesX, w = maxTilesY");
}
