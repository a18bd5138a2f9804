/*
 * Describes one sound group to the reflection system and gives a new entry a one-second linear
 * crossfade. The constructor sets the curves first, so an entry whose file holds no curves still
 * fades.
 */
#include "game/config/DravonSoundGroupsParamsEntry.h"

#include "game/config/EnumeratedValueProperty.h"
#include "reflection/records/EnvelopeRecords.h"

static const RTTIRegistration<DravonSoundGroupsParamsEntry> s_soundGroupsParamsEntryRegistration;

namespace
{
// A name's position is its stored value's number, so the order must match the kPriority constants:
// "High" is at index 2, kPriorityHigh. The null ends the list.
const char* const kSoundGroupPriorityNames[] = {"Low", "Medium", "High", nullptr};
} // namespace

void DravonSoundGroupsParamsEntry::RegisterRTTI(RTTIClassBuilder<DravonSoundGroupsParamsEntry>& builder)
{
    using E = DravonSoundGroupsParamsEntry;
    builder.Add("Name", &E::m_name);
    AddEnumeratedValue(builder, "Priority", &E::m_priority, kSoundGroupPriorityNames);
    builder.Add("Accept secondary ambients", &E::m_acceptSecondaryAmbients);
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Fade curves", 0, nullptr), &E::m_fadeCurves);
}

DravonSoundGroupsParamsEntry::DravonSoundGroupsParamsEntry()
{
    m_fadeCurves.SetConstantValue(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    m_fadeCurves.SetConstantMode(kEnvelopeConstantNone);
    // Between the two keys x and y add up to 1: at 0.25 s x is 0.25 and y is 0.75.
    m_fadeCurves.AddKey(0, Vector(0.0f, 1.0f, -0.05f, -0.05f));
    m_fadeCurves.AddKey(static_cast<u32>(kEnvelopeTicksPerSecond), Vector(1.0f, 0.0f, -0.05f, -0.05f));
}
