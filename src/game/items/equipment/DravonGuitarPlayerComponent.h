#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/items/VCDravonItemAction.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A guitar player: the tags that choose what is played when a guitar action
// begins, and how likely a play is a good one that listeners can enjoy.
class DravonGuitarPlayerComponentConfig
    : public RTTIReflected<DravonGuitarPlayerComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGuitarPlayerComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonGuitarPlayerComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonGuitarPlayerComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    DynarraySafe<NameString> m_playerTags;
    // 0 to 1.
    float m_probabilityOfGoodPlay = 0.5f;
};

// The guitar player's component. Its character plays from the begin of its
// item action tagged "GuitarAction" to the end of that action; while it
// plays, DRAVON_EVENT_CANLISTENTOGUITARPLAY (a bool answer) is true when a
// fresh draw of the shared generator is at most "ProbabilityOfGoodPlay",
// so every question may answer differently. Otherwise false. The playing
// action is not saved: a loaded game begins its actions again.
class DravonGuitarPlayerComponent : public RTTIReflected<DravonGuitarPlayerComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGuitarPlayerComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonGuitarPlayerComponent>&) {}

    explicit DravonGuitarPlayerComponent(DravonGuitarPlayerComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;
    // The guitar action is under way (begun, not yet finished, still alive).
    bool IsPlaying() const { return m_playedAction.Get() != nullptr; }

private:
    DravonGuitarPlayerComponentConfig* m_guitarConfig = nullptr;
    SafePointer<VCDravonItemAction> m_playedAction;
};
