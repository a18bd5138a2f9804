#pragma once
#include "game/characters/DravonAreWeFriendsQuery.h"
#include "game/entities/DravonComponent.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonPersonalInfo;
class DravonPersonalityComponentConfig;
class SafePointerRoot;
struct DravonUIPanelResult;

// A character's identity. Other code asks the character's host for a
// personal-information record (DRAVON_EVENT_GETPERSONALINFO, or
// DRAVON_EVENT_GETPERSONALINFO_SIMPLE, which leaves the group tags alone)
// and this component fills it from its configuration, or from the first
// changeable personality whose story event the diary knows. Every identity
// the character shows is registered with the diary's characters under its
// name. It also answers whether another character is a friend and opens the
// ending choice of the first story episode.
//
// No saved state: everything comes from the configuration and the diary.
// Main thread only.
class DravonPersonalityComponent : public RTTIReflected<DravonPersonalityComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonPersonalityComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonPersonalityComponent>&) {}

    // The ending choice's message and the tags its answers leave.
    static constexpr const char* kEndGameChoiceText =
        "LocationsTexts/Zenkari/Story1/003_cementary/Ending_decision_desc";
    static constexpr const char* kEndGameChoiceSuicideTag = "ZK1_ENDGAME_CHOOSE_2";
    static constexpr const char* kEndGameChoiceLiveTag = "ZK1_ENDGAME_CHOOSE_1";
    static constexpr const char* kEndGameChoiceLiveEventGroup = "ZK_Story1_AfterAlmostSuicide";

    // Subscribes to 83, 84, 240 and 288, in this order. `config` may be null
    // (the defaults of a configuration then apply).
    explicit DravonPersonalityComponent(DravonPersonalityComponentConfig* config);

    // The base's attachment; then the character is registered with the
    // diary's characters under its name unless the diary knows it already.
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // Fills `info`, which the caller constructed with its defaults. A name
    // (or protector name) without a localised text is logged as an error;
    // the record still gets the keys. `simple` leaves the group tags as the
    // caller set them.
    void LoadLocalizedNames(DravonPersonalInfo& info, bool simple) const;
    // Sets the query's answers for its other character (see the payload).
    void AnswerAreWeFriends(DravonAreWeFriendsQuery& query) const;
    // Opens the "MessageBox" yes/no panel of the ending choice with
    // OnEndGameChoice as its completion.
    void OpenEndGameChoice();
    // The ending choice's answer, only while the component is on a host:
    // 1 the character dies away from the shelter (tag
    // "ZK1_ENDGAME_CHOOSE_2", the alternate victory); any other answer tags
    // "ZK1_ENDGAME_CHOOSE_1" and logs the quest event
    // "ZK_Story1_AfterAlmostSuicide"/"default".
    void OnEndGameChoice(i64 result);

private:
    static void OnEndGameChoiceDone(SafePointerRoot* target, DravonUIPanelResult* result);
    const DravonPersonalityComponentConfig& Settings() const;
    DravonGameEntity* GetEntity() const;

    DravonPersonalityComponentConfig* m_personalityConfig;
};
