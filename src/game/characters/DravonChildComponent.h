#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// The settings of a child character: when a dweller becomes its protector
// and when the diary hears of its nights alone, its hard work and its days
// without play.
class DravonChildComponentConfig : public RTTIReflected<DravonChildComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonChildComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonChildComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // Interaction points a dweller needs to become the child's protector.
    float m_protectorInteractionPointsThreshold = 0.0f;
    // Template of the child's first protector.
    NameString m_initialProtectorTemplateName;
    i32 m_nightsAloneToRaiseDiaryEvent = 3;
    // Completed crafting jobs after which the hard-work diary event is
    // raised; the count restarts with every new scene.
    i32 m_craftingPerDaysToHardWork = 3;
    i32 m_daysWithoutChildPlayToDiaryEvent = 2;
};

// A dweller who might become the child's protector, with the interaction
// points he has collected with the child. A plain record embedded by value.
class DravonChildProtectorCandidateEntry
    : public RTTIReflected<DravonChildProtectorCandidateEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildProtectorCandidateEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonChildProtectorCandidateEntry>& builder);

    SimpleGUID m_dwellerGUID;
    float m_points = 0.0f;
};

// A child's state in a running game: the candidates for its protector.
class DravonChildComponent : public RTTIReflected<DravonChildComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonChildComponent>& builder);

    explicit DravonChildComponent(DravonChildComponentConfig* config);

    DynarraySafe<DravonChildProtectorCandidateEntry> m_candidates;
};
