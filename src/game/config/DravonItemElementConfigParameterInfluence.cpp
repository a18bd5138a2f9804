/*
 * Binds an item influence's members to their file keys and works out the amount it applies to a
 * given dweller.
 */
#include "game/config/DravonItemElementConfigParameterInfluence.h"

#include "game/config/DravonMainParams.h"
#include "game/config/EnumeratedValueProperty.h"
#include "game/entities/DravonGameEntity.h"

static const RTTIRegistration<DravonItemElementConfigParameterInfluence> s_itemInfluenceRegistration;

namespace
{
// A name's position is the stored member's value, so "Ceil" at 2 must match kLevelChangeCeil. The
// closing null marks the end of the list and has to stay last.
const char* const kItemInfluenceLevelChangeNames[] = {"None", "Floor", "Ceil", nullptr};
} // namespace

void DravonItemElementConfigParameterInfluence::RegisterRTTI(
    RTTIClassBuilder<DravonItemElementConfigParameterInfluence>& builder)
{
    // The file order, not the members' order.
    using I = DravonItemElementConfigParameterInfluence;
    builder.Add("Name", &I::m_name);
    builder.Add("Value", &I::m_value);
    builder.Add("Delay Time (Days)", &I::m_delayTimeDays);
    builder.Add("Delayed State Note", &I::m_delayedStateNote);
    builder.Add("Full Influence (Times)", &I::m_fullInfluenceTimes);
    builder.Add("Stop Ticks", &I::m_stopTicks);
    AddEnumeratedValue(builder, "Level Change Behaviour", &I::m_levelChangeBehaviour,
                       kItemInfluenceLevelChangeNames);
    builder.Add("RangeMinEnabled", &I::m_rangeMinEnabled);
    builder.Add("ActiveRangeMin", &I::m_activeRangeMin);
    builder.Add("RangeMaxEnabled", &I::m_rangeMaxEnabled);
    builder.Add("ActiveRangeMax", &I::m_activeRangeMax);
    builder.Add("TextOnOutOfRange", &I::m_textOnOutOfRange);
    builder.Add("TextOnOutOfRangeMax", &I::m_textOnOutOfRangeMax);
}

// Scales on the way out and leaves m_value untouched, so one influence record can serve children
// and adults alike.
float DravonItemElementConfigParameterInfluence::GetValue(const DravonGameEntity* dweller) const
{
    // The null test comes first because HasTag is called through the pointer.
    if (dweller != nullptr && dweller->HasTag("Kid"))
    {
        // The multiplier is read at each call, not stored with the influence. The sign is kept:
        // with a multiplier of 0.5, a value of -4 becomes -2.
        return m_value * GetDravonMainParams().m_itemInfluenceMultiplierForKids;
    }
    return m_value;
}
