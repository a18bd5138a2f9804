#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

class DravonItemEntity;

// One parameter a change scheme touches: it takes ChangeValue outright
// ("ReplaceValue") or has ChangeValue added to its value.
class DravonParameterChangeData : public RTTIReflected<DravonParameterChangeData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonParameterChangeData";
    static void RegisterRTTI(RTTIClassBuilder<DravonParameterChangeData>& builder);

    bool m_replaceValue = false;
    NameString m_parameterName;
    float m_changeValue = 0.0f;
};

// A named set of parameter changes that the day flow and scripts apply to
// the dwellers carrying a tag (DravonScene::ChangeDwellerParameter).
class DravonParametersChangeSchemeData
    : public RTTIReflected<DravonParametersChangeSchemeData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonParametersChangeSchemeData";
    static void RegisterRTTI(RTTIClassBuilder<DravonParametersChangeSchemeData>& builder);

    DravonParametersChangeSchemeData() = default;
    // Copies the name and every parameter change.
    DravonParametersChangeSchemeData(const DravonParametersChangeSchemeData& other) { *this = other; }
    DravonParametersChangeSchemeData& operator=(const DravonParametersChangeSchemeData& other);

    // Sets every parameter of the scheme on `entity`, in order: to the
    // change value outright or to its value plus the change. The value
    // handlers may end the entity; the rest is then left out and the answer
    // is false.
    bool ApplyValuesTo(DravonItemEntity& entity) const;

    NameString m_schemeName;
    DynarraySafe<DravonParameterChangeData> m_parameters;
};
