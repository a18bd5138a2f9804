#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// An entity that the running scene may pick, now and then, to spawn one of
// its effect templates at its place.
class DravonAmbientEffectComponentConfig
    : public RTTIReflected<DravonAmbientEffectComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAmbientEffectComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonAmbientEffectComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonAmbientEffectComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;
    // Asks the template manager for every template of "SFXTable" without
    // waiting, so that the effects are in memory when they play; names it
    // does not know are skipped.
    void RequestResources() override;

    // The effect templates, by path; one is chosen at random per request.
    DynarraySafe<NameString> m_sfxTable;
};

// Makes its entity one of the running scene's ambient-effect sources from
// DRAVON_EVENT_ONAFTERINIT (47) until it is detached; an empty "SFXTable"
// has nothing to play, so such an entity is never registered. On
// DRAVON_EVENT_PLAYAMBIENTEFFECT (147) it creates one template of the table,
// chosen by Rand() mod count, in the game at the entity's world location,
// without parent. Without a running scene nothing is registered; 147 still
// plays when someone raises it.
class DravonAmbientEffectComponent : public RTTIReflected<DravonAmbientEffectComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAmbientEffectComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonAmbientEffectComponent>&) {}

    explicit DravonAmbientEffectComponent(DravonAmbientEffectComponentConfig* config);

    // The base's work, then every entry of the entity in the running
    // scene's source list goes (duplicates too); the others keep their
    // order.
    void OnRemoveFromHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

private:
    // The configuration's table; null without a configuration.
    const DynarraySafe<NameString>* GetTable() const;
    void PlayEffect(DravonComponentHost& host) const;
};
