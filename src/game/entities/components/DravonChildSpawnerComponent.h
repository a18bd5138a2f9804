#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// An object made of its entity and a separately templated part: the part
// `ChildTemplateName` is created under the entity, with the world scale
// `GlobalScale`.
class DravonChildSpawnerComponentConfig
    : public RTTIReflected<DravonChildSpawnerComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildSpawnerComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonChildSpawnerComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonChildSpawnerComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    NameString m_childTemplateName;
    Vector m_globalScale{1.0f, 1.0f, 1.0f, 1.0f};
};

// Creates the configured child once, when attached: under the host's entity
// at its origin, scaled in the world to `GlobalScale` (position and rotation
// kept), and set up by the running scene. The child is then an ordinary
// scene entity; the component keeps no reference to it. A template that
// cannot be created adds nothing.
class DravonChildSpawnerComponent : public RTTIReflected<DravonChildSpawnerComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildSpawnerComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonChildSpawnerComponent>&) {}

    explicit DravonChildSpawnerComponent(DravonChildSpawnerComponentConfig* config);

    void OnAddToHost(DravonComponentHost& host) override;
};
