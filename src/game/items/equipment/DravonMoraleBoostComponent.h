#pragma once
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A character who lifts the shelter's mood: the change of every dweller's
// "Depressed" parameter at each day's beginning, and the comfort it adds to
// the shelter under its comfort class while it lives there.
class DravonMoraleBoostComponentConfig
    : public RTTIReflected<DravonMoraleBoostComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonMoraleBoostComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonMoraleBoostComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonMoraleBoostComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    float m_depressionChangeOnDayBegin = 0.0f;
    float m_comfortModifier = 0.0f;
    NameString m_comfortClass;
};

// The morale booster's component. Its comfort ("ComfortModifier" under
// "ComfortClass", the running scene's AddComfort) is held exactly while
// IsComfortApplied: it is added when the component joins a host that is
// not a "Guest", or when a guest joins the shelter (DRAVON_EVENT_ONJOINSHELTER),
// at most once, and taken back when the component leaves its host. Every
// DRAVON_EVENT_DAYBEGIN it hears, guest or not, adds
// "DepressionChangeOnDayBegin" to every dweller's "Depressed" and lets the
// dweller solve its dependencies. Without a running scene nothing is added
// or changed. Not saved: a loaded character adds its comfort again.
class DravonMoraleBoostComponent : public RTTIReflected<DravonMoraleBoostComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonMoraleBoostComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonMoraleBoostComponent>&) {}

    // The tag of a character who visits without living in the shelter.
    static constexpr const char* kGuestTag = "Guest";
    static constexpr const char* kDepressionParameter = "Depressed";

    // `config` may be null: no comfort and no change.
    explicit DravonMoraleBoostComponent(DravonMoraleBoostComponentConfig* config);

    void OnAddToHost(DravonComponentHost& host) override;
    void OnRemoveFromHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    bool IsComfortApplied() const { return m_comfortApplied; }

private:
    // Adds the comfort once; nothing while it is held or without a scene.
    void ApplyComfort();
    // Takes the comfort back while it is held.
    void WithdrawComfort();
    void ChangeDwellersDepression() const;

    DravonMoraleBoostComponentConfig* m_moraleConfig = nullptr;
    bool m_comfortApplied = false;
};
