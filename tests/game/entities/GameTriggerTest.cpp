// The gameplay trigger: presence records and their blackboard counters, the
// receiver, tags and animation tags, the ambient condition tags of
// dwellers, the entering game entity told, and the way in through the
// engine's trigger checks and the running scene.
#include "game/entities/TriggerEntitiesFixture.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"

namespace triggertest
{
// The counters on one entity and the trigger's record count.
struct Presence
{
    i32 entered;
    i32 left;
    i32 inside;
    i32 records;
    bool operator==(const Presence&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Presence& p)
{
    return out << "{entered " << p.entered << ", left " << p.left << ", inside " << p.inside << ", records "
               << p.records << "}";
}

class GameTriggers : public TriggerEntities
{
protected:
    DravonTriggerEntity* PlaceCountingTrigger()
    {
        DravonTriggerEntity* trigger = PlaceGameTrigger();
        if (trigger == nullptr)
            return nullptr;
        trigger->SetOnEnterMessage(NameString(kEntered));
        trigger->SetOnLeaveMessage(NameString(kLeft));
        trigger->SetOnStayMessage(NameString(kInside));
        return trigger;
    }

    static Presence Read(DravonGameEntity& receiver, const DravonTriggerEntity& trigger)
    {
        return {Counter(receiver, kEntered), Counter(receiver, kLeft), Counter(receiver, kInside),
                trigger.GetPresence().Size()};
    }
};

// With an override receiver every entity's presence lands on one record of
// the receiver. The pulses are raised when the record changes state, so a
// second entity in the same step does not leave a pulse standing.
TEST_F(GameTriggers, EntitiesCountOnTheOverrideReceiverStepByStep)
{
    DravonTriggerEntity* trigger = PlaceCountingTrigger();
    ASSERT_NE(trigger, nullptr);
    trigger->SetOverrideReceiverName(NameString("Warden"));
    DravonGameEntity* warden = PlaceCharacter("Warden");
    DravonGameEntity* first = PlaceCharacter("First");
    DravonGameEntity* second = PlaceCharacter("Second");
    ASSERT_TRUE(warden && first && second);

    struct Step
    {
        const char* label;
        // "+1" the first enters, "-2" the second leaves, and so on, in order.
        const char* reports;
        Presence afterReports;
        Presence afterUpdate;
    };
    const Step steps[] = {
        {"the first enters: one record for the warden", "+1", {1, 0, 1, 1}, {0, 0, 1, 1}},
        {"the second enters a step later: the same record", "+2", {1, 0, 2, 1}, {0, 0, 2, 1}},
        {"the first leaves: the record goes though the second stays", "-1", {0, 1, 1, 1}, {0, 0, 1, 0}},
        {"the second leaves: no record matches, the count stays", "-2", {0, 0, 1, 0}, {0, 0, 1, 0}},
        {"both enter in one step: one enter pulse", "+1+2", {1, 0, 3, 1}, {0, 0, 3, 1}},
        {"both leave in one step: one leave pulse", "-1-2", {0, 1, 2, 1}, {0, 0, 2, 0}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.label);
        for (const char* report = step.reports; report[0] != '\0'; report += 2)
        {
            DravonGameEntity& entity = report[1] == '1' ? *first : *second;
            if (report[0] == '+')
                Enter(*trigger, entity);
            else
                Exit(*trigger, entity);
        }
        EXPECT_EQ(Read(*warden, *trigger), step.afterReports);
        Scene->UpdateScene();
        EXPECT_EQ(Read(*warden, *trigger), step.afterUpdate);
    }
    EXPECT_FALSE(HasCounters(*first)) << "the entities count nothing";
    EXPECT_FALSE(HasCounters(*second));
}

// Leaving and coming back before the next update takes the leave pulse
// back and pulses the enter again, whether the record was entered or
// staying.
TEST_F(GameTriggers, LeavingAndComingBackInOneStepTakesTheLeavePulseBack)
{
    DravonTriggerEntity* trigger = PlaceCountingTrigger();
    ASSERT_NE(trigger, nullptr);
    for (const bool staying : {true, false})
    {
        SCOPED_TRACE(staying ? "from staying" : "from entered");
        DravonGameEntity* scout = PlaceCharacter("Scout");
        ASSERT_NE(scout, nullptr);
        Enter(*trigger, *scout);
        if (staying)
            Scene->UpdateScene();

        Exit(*trigger, *scout);
        EXPECT_EQ(Read(*scout, *trigger), (Presence{0, 1, 0, 1}));
        EXPECT_EQ(trigger->GetPresence()[0].state, u32{kTriggerPresenceLeft});
        Enter(*trigger, *scout);
        EXPECT_EQ(Read(*scout, *trigger), (Presence{1, 0, 1, 1}));
        EXPECT_EQ(trigger->GetPresence()[0].state, u32{kTriggerPresenceEntered});
        Scene->UpdateScene();
        EXPECT_EQ(Read(*scout, *trigger), (Presence{0, 0, 1, 1}));
        EXPECT_EQ(trigger->GetPresence()[0].state, u32{kTriggerPresenceStaying});

        Exit(*trigger, *scout);
        Scene->UpdateScene();
        EXPECT_EQ(Read(*scout, *trigger), (Presence{0, 0, 0, 0}));
        Manager.DestroyEntity(scout);
    }
}

// Clearing is an exit of every recorded receiver; a receiver destroyed
// without leaving leaves a record that the next update removes, since no
// exit can match it any more.
// An override name of an entity that is no game entity names no receiver,
// and a counter of another type keeps its value and is reported.
TEST_F(GameTriggers, ClearingAndGoneOrWronglyTypedReceiversKeepTheRecordsSound)
{
    DravonTriggerEntity* trigger = PlaceCountingTrigger();
    ASSERT_NE(trigger, nullptr);
    trigger->SetOverrideReceiverName(NameString("Lamp"));
    Entity* lamp =
        Manager._CreateEntityInGame(&AmbientTrigger, nullptr, At(kFarAway), 0, SafePointer<Player>());
    ASSERT_NE(lamp, nullptr);
    lamp->SetName("Lamp");
    DravonGameEntity* stayer = PlaceCharacter("Stayer");
    DravonGameEntity* goner = PlaceCharacter("Goner");
    DravonGameEntity* mistyped = PlaceCharacter("Mistyped");
    ASSERT_TRUE(stayer && goner && mistyped);
    mistyped->GetAIBlackboard().SetBool(kInside, true);
    Enter(*trigger, *stayer);
    Enter(*trigger, *goner);
    Enter(*trigger, *mistyped);
    EXPECT_EQ(trigger->GetPresence().Size(), 3) << "each entity is its own receiver";
    EXPECT_EQ(Log.Count("AI blackboard type inconsistency for variable Inside"), 2) << Log.All();
    EXPECT_TRUE(mistyped->GetAIBlackboard().GetBool(kInside));
    Scene->UpdateScene();

    Manager.DestroyEntity(goner);
    Clear(*trigger);
    EXPECT_EQ(Read(*stayer, *trigger), (Presence{0, 1, 0, 3}));
    Scene->UpdateScene();
    EXPECT_EQ(Read(*stayer, *trigger), (Presence{0, 0, 0, 0})) << "the gone receiver's record goes too";
}

// Tags go to the receiver (the trigger's, then the template's) and its
// collidable body's animation tags; only the template's "exterior" or
// "ambientalt", in any case, switch the ambient tags, and only for a dweller
// who is no guest.
TEST_F(GameTriggers, TagsGoToTheReceiverAndOnlyADwellerNoGuestSwitchesTheAmbience)
{
    SetNames(GameTrigger.GetTags(), {"Sheltered"});
    SetNames(GameTrigger.GetAnimationTags(), {"EXTERIOR", "Creak"});
    DravonTriggerEntity* trigger = PlaceGameTrigger();
    ASSERT_NE(trigger, nullptr);
    trigger->AddTag(NameString("Porch"));
    SetNames(trigger->GetAnimationTags(), {"ambientalt"});

    struct Case
    {
        const char* label;
        u32 groups;
        bool guest;
        const char* ambientTags;
    };
    const Case cases[] = {
        {"a dweller", DRAVON_GROUP_DWELLER, false, "EXTERIOR"},
        {"a guest dweller", DRAVON_GROUP_DWELLER, true, ""},
        {"a visitor who is no dweller", 0, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonGameEntity* character = PlaceCharacter("Newcomer", c.groups, true);
        ASSERT_NE(character, nullptr);
        if (c.guest)
            character->AddTag(NameString("Guest"));
        const std::string ownTags = c.guest ? "Guest" : "";
        MeshEntity* body = character->GetCollidableChild();
        ASSERT_NE(body, nullptr);

        Enter(*trigger, *character);
        EXPECT_EQ(Join(character->GetTags()), ownTags + (c.guest ? " " : "") + "Porch Sheltered");
        EXPECT_EQ(Join(body->GetAnimationTags()), "ambientalt EXTERIOR Creak");
        EXPECT_EQ(Join(GetDravonSoundGroupPlayer().GetActiveTags()), c.ambientTags);
        EXPECT_EQ(GetDravonSoundGroupPlayer().HasAmbientTag(NameString("EXTERIOR")),
                  c.ambientTags[0] != '\0');

        Exit(*trigger, *character);
        EXPECT_EQ(Join(character->GetTags()), ownTags);
        EXPECT_EQ(Join(body->GetAnimationTags()), "");
        EXPECT_EQ(Join(GetDravonSoundGroupPlayer().GetActiveTags()), "");
        Manager.DestroyEntity(character);
    }
}

// With "EventOnEnter" the first game entity from the entering entity up its
// parents is told, and the diary notes a character; a part that is no game
// entity changes nothing else.
TEST_F(GameTriggers, EventOnEnterTellsTheFirstGameEntityUpTheParents)
{
    DravonTriggerEntity* trigger = PlaceCountingTrigger();
    ASSERT_NE(trigger, nullptr);
    DravonGameEntity* dweller = PlaceCharacter("Mira", DRAVON_GROUP_DWELLER);
    ASSERT_NE(dweller, nullptr);
    GiveName(*dweller, "Mira");
    auto* satchel = new Entity();
    satchel->SetParent(dweller);
    auto* loose = new Entity();
    loose->SetParent(Manager.GetRootEntity());

    struct Case
    {
        const char* label;
        bool eventOnEnter;
        Entity* entering;
        i32 diaryEntries;
    };
    const Case cases[] = {
        {"a part of a dweller, told", true, satchel, 1},
        {"a part of a dweller, not told", false, satchel, 0},
        {"a loose entity has nobody to tell", true, loose, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        GetDravonDiary().Clear();
        trigger->SetEventOnEnter(c.eventOnEnter);
        Enter(*trigger, *c.entering);
        Exit(*trigger, *c.entering);
        const auto entries = diarytest::EntriesOf<DravonDiaryEntryCharacterEnterTrigger>();
        ASSERT_EQ(entries.Size(), c.diaryEntries);
        if (c.diaryEntries > 0)
        {
            EXPECT_EQ(entries[0]->m_characterName, NameString("Mira"));
            EXPECT_EQ(entries[0]->m_triggerName, NameString("Porch"));
            EXPECT_TRUE(entries[0]->m_isDweller);
        }
        EXPECT_FALSE(HasCounters(*dweller));
        EXPECT_EQ(trigger->GetPresence().Size(), 0);
        EXPECT_EQ(Join(dweller->GetTags()), "");
    }
}

// The way the running game takes: a dweller walks into a gameplay trigger
// of the scene, the engine's trigger check reports it, the diary notes it,
// and the scene's next update ends the enter pulse; walking out pulses the
// leave, which the following update ends with the record.
TEST_F(GameTriggers, ADwellerWalkingInThroughTheEngineIsNotedAndPulsedForOneUpdate)
{
    DravonTriggerEntity* trigger = PlaceCountingTrigger();
    ASSERT_NE(trigger, nullptr);
    trigger->SetEventOnEnter(true);
    ASSERT_EQ(Scene->GetTriggers().Size(), 1);
    DravonGameEntity* guard = PlaceCharacter("Guard", DRAVON_GROUP_DWELLER, false, &Walker);
    ASSERT_NE(guard, nullptr);
    GiveName(*guard, "Tomas");
    GetTriggerCheckQueue().ProcessQueued();
    EXPECT_EQ(trigger->GetPresence().Size(), 0) << "placed outside";

    guard->SetGlobalPosition(Vector(1.0f, 0.0f, 0.5f, 1.0f));
    GetTriggerCheckQueue().ProcessQueued();
    EXPECT_EQ(Read(*guard, *trigger), (Presence{1, 0, 1, 1}));
    EXPECT_TRUE(Log.Contains("LogCharacterEnterTrigger Tomas, trigger name: Porch, isDweller: yes, flag 0"))
        << Log.All();
    Scene->UpdateScene();
    EXPECT_EQ(Read(*guard, *trigger), (Presence{0, 0, 1, 1}));

    guard->SetGlobalPosition(kFarAway);
    GetTriggerCheckQueue().ProcessQueued();
    EXPECT_EQ(Read(*guard, *trigger), (Presence{0, 1, 0, 1}));
    Scene->UpdateScene();
    EXPECT_EQ(Read(*guard, *trigger), (Presence{0, 0, 0, 0}));
    EXPECT_EQ(diarytest::EntriesOf<DravonDiaryEntryCharacterEnterTrigger>().Size(), 1);
}
} // namespace triggertest
