/*
 * Describes how an item's parameter modifier is stored. Its type is a number in memory but a name
 * in files, translated through a table of names; the other members are bound directly. Class
 * version 2 extends the layout by one key.
 */
#include "game/config/DravonShelterItemParameterModifier.h"

#include "game/config/EnumeratedValueProperty.h"

static const RTTIRegistration<DravonShelterItemParameterModifier> s_parameterModifierRegistration;

namespace
{
// A name's position is its value: "Local Recovery" stands at index 5, which is kTypeLocalRecovery.
// Reordering the names would make existing files load as other types. The null closes the list, so
// new names go before it.
const char* const kModifierParameterTypeNames[] = {
    "Constant", "Triggered",         "Worked", "Local", "Triggered Cumulative", "Local Recovery",
    "Instant",  "InstantOnComplete", nullptr};
} // namespace

void DravonShelterItemParameterModifier::RegisterRTTI(
    RTTIClassBuilder<DravonShelterItemParameterModifier>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonShelterItemParameterModifier::RegisterKeys(
    RTTIClassBuilder<DravonShelterItemParameterModifier>& builder, u32 classVersion)
{
    using M = DravonShelterItemParameterModifier;
    builder.Add("ParameterName", &M::m_parameterName);
    AddEnumeratedValue(builder, "ParameterType", &M::m_parameterType, kModifierParameterTypeNames);
    builder.Add("Value", &M::m_value);
    builder.Add("TimeInterval", &M::m_timeInterval);
    builder.Add("ModifierRangeMinEnabled", &M::m_modifierRangeMinEnabled);
    builder.Add("ModifierActiveRangeMin", &M::m_modifierActiveRangeMin);
    builder.Add("ModifierRangeMaxEnabled", &M::m_modifierRangeMaxEnabled);
    builder.Add("ModifierActiveRangeMax", &M::m_modifierActiveRangeMax);
    builder.Add("ResignSpeech", &M::m_resignSpeech);
    builder.Add("InterruptSpeech", &M::m_interruptSpeech);
    builder.Add("MaxRecoveryHours", &M::m_maxRecoveryHours);
    builder.Add("RecoveryString", &M::m_recoveryString);
    // The newer key comes last, so a version 1 record is the same list ending at "RecoveryString".
    if (classVersion >= 2)
    {
        builder.Add("RecoveryStringParameter", &M::m_recoveryStringParameter).SinceVersion(2);
    }
}
