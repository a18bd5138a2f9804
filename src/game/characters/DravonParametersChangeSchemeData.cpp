/*
 * Registers the change schemes with reflection, copies them, and applies one to an entity by
 * walking its list in order and writing each parameter through the entity's own getter and setter.
 */
#include "game/characters/DravonParametersChangeSchemeData.h"

#include "core/weak/SafePointer.h"
#include "game/items/DravonItemEntity.h"

static const RTTIRegistration<DravonParameterChangeData> s_parameterChangeDataRegistration;
static const RTTIRegistration<DravonParametersChangeSchemeData> s_parametersChangeSchemeRegistration;

void DravonParameterChangeData::RegisterRTTI(RTTIClassBuilder<DravonParameterChangeData>& builder)
{
    builder.Add("ReplaceValue", &DravonParameterChangeData::m_replaceValue);
    builder.Add("ParameterName", &DravonParameterChangeData::m_parameterName);
    builder.Add("ChangeValue", &DravonParameterChangeData::m_changeValue);
}

void DravonParametersChangeSchemeData::RegisterRTTI(
    RTTIClassBuilder<DravonParametersChangeSchemeData>& builder)
{
    builder.Add("SchemeName", &DravonParametersChangeSchemeData::m_schemeName);
    builder.Add("Parameters", &DravonParametersChangeSchemeData::m_parameters);
}

DravonParametersChangeSchemeData&
DravonParametersChangeSchemeData::operator=(const DravonParametersChangeSchemeData& other)
{
    if (this != &other)
    {
        m_schemeName = other.m_schemeName;
        m_parameters.Assign(other.m_parameters);
    }
    return *this;
}

// A weak pointer guards the reference: it is tested before each change, since SetParameterValue
// can end the entity and `entity` would then dangle. With a current value of 40 and a change of
// -15, replacing writes -15 and adding writes 25. A parameter listed twice is read again the
// second time, so added changes build on each other. An empty list answers true.
bool DravonParametersChangeSchemeData::ApplyValuesTo(DravonItemEntity& entity) const
{
    const SafePointer<DravonItemEntity> alive(&entity);
    for (i32 i = 0; alive && i < m_parameters.Size(); ++i)
    {
        const DravonParameterChangeData& change = m_parameters[i];
        const float value = change.m_replaceValue
                                ? change.m_changeValue
                                : entity.GetParameterValue(change.m_parameterName) + change.m_changeValue;
        entity.SetParameterValue(change.m_parameterName, value);
    }
    return alive.Get() != nullptr;
}
