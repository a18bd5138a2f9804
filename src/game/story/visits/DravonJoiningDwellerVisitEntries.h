#pragma once
#include "core/names/NameString.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonItemEntity;
class DravonJoiningDwellerInitialStateEntry;

// A character at the door who wants to join the shelter. It comes only
// while the shelter has room for it (the main parameters' dweller cap,
// counting the dwellers at home and out scavenging), and has nothing left to
// do once a dweller made from one of its templates lives in the shelter.
// Each visitor who may join arrives in a state of its own: a variant of the
// visits configuration's joining states for the day, drawn with the core's
// Rand. Accepted, the visitors are tagged to become dwellers; a visitor who
// needed care ("Wounded" or "Sick") and was left waiting at the door is
// recorded as ignored when the day ends.
//
// Main thread only.
class DravonJoiningDwellerVisitEntry : public RTTIReflected<DravonJoiningDwellerVisitEntry, DravonVisitEntry>
{
public:
    static constexpr const char* kRTTIClassName = "DravonJoiningDwellerVisitEntry";
    // 2 added "NeededFreeDwellerSlots".
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonJoiningDwellerVisitEntry>& builder);

    // The name the diary records a joining visit under.
    static constexpr const char* kDwellerVisitName = "DwellerVisit";
    // The name of the ignored visitor's diary entry.
    static constexpr const char* kDwellerIgnoredName = "DwellerIgnored";
    // Tags that turn an accepted visitor into a dweller (its behaviour does
    // the rest).
    static constexpr const char* kVisitDisabledTag = "VisitDisabled";
    static constexpr const char* kDwellerJoinedTag = "DwellerJoined";
    // The base spawn's tag of the visitors the day's end sends away.
    static constexpr const char* kGuestTag = "Guest";
    // A visit with a child among its visitors brings them as they are.
    static constexpr const char* kKidTag = "Kid";
    // The parameters a joining state may set that make the visitor need
    // care, and the one every visitor given a state gets from the
    // configuration's default.
    static constexpr const char* kWoundedParameter = "Wounded";
    static constexpr const char* kSickParameter = "Sick";
    static constexpr const char* kDepressedParameter = "Depressed";

    // The second story's homecoming: the son's return is recorded by how the
    // story's climax went (the first climax event the diary holds, in this
    // order), and seeing it in that story earns "STORIES_BACK_HOME".
    static constexpr const char* kSonReturnVisitName = "ZK2_SonReturn";
    static constexpr const char* kStoryTwoTimeline = "ZK_Story2";
    static constexpr const char* kBackHomeAchievement = "STORIES_BACK_HOME";
    static constexpr const char* kClimaxEventGroup = "ZK_Story2_Climax";
    static constexpr const char* kClimaxDoorKeptOpenEvent = "ClimaxDoorKeptOpen";
    static constexpr const char* kClimaxDoorBarredEvent = "ClimaxDoorBarred";
    static constexpr const char* kSonReturnWelcomedName = "SonReturnWelcomed";
    static constexpr const char* kSonReturnUnwelcomeName = "SonReturnUnwelcome";

    // The base test, then room for the visitors: the scene's dwellers, the
    // free slots this visit needs and the dwellers out scavenging together
    // may not exceed the dweller cap.
    bool IsAvailable() const override;
    // True when a dweller of the scene was made from one of
    // `m_templatesToSpawn` (compared with the template's full name): the
    // character has joined already.
    bool IsObsolete() const override;
    // The base spawn; then, unless a visitor is a child, every visitor that
    // is an item entity takes its own variant of the day's joining state.
    void SpawnVisitors() override;
    // The visitors still there are tagged to join, the focus is refreshed,
    // and the visit closes as accepted with the first visitor as subject.
    void OnAccept() override;
    // A visitor who needed care and is still waiting at the door is sent
    // away and recorded as ignored ("DwellerIgnored"); then the base end of
    // day.
    void Leave() override;
    // "DwellerVisit"; the second story's homecoming by its climax.
    NameString GetName() const override;

    // Whether a visitor arrived wounded or sick. Not stored.
    bool NeedsCare() const { return m_needsCare; }

    i32 m_neededFreeDwellerSlots = 1;

private:
    // One visitor's variant of `state`, drawn with Rand; nothing for a
    // state without variants.
    void ApplyInitialState(DravonItemEntity& visitor, const DravonJoiningDwellerInitialStateEntry& state);

    bool m_needsCare = false;
};

// A character who joins when its dialogue with a dweller ends (the visit's
// type is `kVisitTypeForceDwellerJoin`) and is then given the parameter
// change scheme `m_appliedParameterSchemaOnJoin` of the emotional influence
// configuration.
//
// Main thread only.
class DravonForceJoinDwellerVisitEntry
    : public RTTIReflected<DravonForceJoinDwellerVisitEntry, DravonJoiningDwellerVisitEntry>
{
public:
    static constexpr const char* kRTTIClassName = "DravonForceJoinDwellerVisitEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonForceJoinDwellerVisitEntry>& builder);

    // As the joining visit; then every visitor gets the scheme's values
    // (outright, or added to its own), solves its parameter dependencies and
    // updates its morale. An empty or unknown scheme changes nothing more.
    void OnAccept() override;

    NameString m_appliedParameterSchemaOnJoin;
};
