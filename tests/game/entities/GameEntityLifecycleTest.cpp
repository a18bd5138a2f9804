/*
 * Puts game entities built from the fixture's template through their life, from Init through
 * updates, focus, day hooks and triggers to death and Release, and checks what each step leaves
 * behind. Components append "label:event number" to one list and the Lua class appends hook names
 * to another. TakeCalls and Hooks empty those lists as they read them, so a test calls both after
 * Init to drop its records before the step it measures. The archetypes, running scene, diary,
 * found graffiti, game delegate and gameplay timer are shared by the whole process, so the tests
 * clear or restore several of them around their own use. The last test needs no entity and walks
 * an archetype configuration of its own.
 */
#include "game/entities/GameEntityLifecycleFixture.h"

#include "app/game/Game.h"
#include "effects/sfx/SFXEntity.h"
#include "core/clock/GameTimer.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonArchetypeWalk.h"
#include "game/entities/DravonDeathRequest.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/flow/DravonFoundGraffiti.h"
#include "game/story/DravonDiary.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "scene/GameHooksStub.h"
#include "game/entities/DravonGameEntityGameplayDelegate.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/SkipTimeInfo.h"
#include "support/LogCapture.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace lifecycletest;

// Runs before main, so the class is known by name when the XML test reads a configuration "e" back
// into another entity.
static const RTTIRegistration<ProbeConfig> s_probeConfigRegistration;
static const RTTIRegistration<OtherProbeConfig> s_otherProbeConfigRegistration;

namespace
{
// Sets the flag through its reflected property. ASSERT_TRUE leaves this helper only, so after a
// failure the calling test still goes on.
void SetInitializedInThePast(DravonGameEntity& entity)
{
    ASSERT_TRUE(entity.GetRTTIClass()->SetPropertyFromString(RTTIObjectAddress(&entity), "InitializedInThePast", "1"));
}
} // namespace

// Tag trace for the first case: the template gives Resident and Cook, the entity its own Cook,
// "dweller" adds Sleeper but not COOK, and "Human" adds Breather but not sleeper. With the flag
// set, the template's and the entity's own tags stay out, so COOK is the first to be added.
TEST_F(GameEntityLifecycle, InitRunsItsStepsInOrderAndOnlyTheFirstTimeAddsTagsAndFirstInit)
{
    // The archetype "dweller" (its case differs) skips a component of a kind
    // the entity has and adds its tags unless present ignoring case; its
    // parent adds a component of a kind the entity lacks, then skips a second
    // one of that kind, and adds more tags; the parent names the first
    // archetype again, which closes a cycle.
    DravonArchetypesConfig& archetypes = GetDravonArchetypesConfig();
    DravonArchetypeData* dweller = Archetype("dweller", "Human", {"COOK", "Sleeper"});
    // Has the first property "ProbeLabel", as the template's "t" does, so its kind is already
    // taken and no "skipped" event may appear in the expected lists.
    dweller->m_components.Add(Probe("skipped"));
    archetypes.m_archetypes.Add(dweller);
    DravonArchetypeData* human = Archetype("Human", "Dweller", {"Breather", "sleeper"});
    // No earlier configuration has "OtherLabel" as its first property, so this one is added. From
    // then on the kind counts as present and the next one is refused.
    human->m_components.Add(OtherProbe("a"));
    human->m_components.Add(OtherProbe("skipped too"));
    archetypes.m_archetypes.Add(human);
    // SetUp has already loaded the template, and LoadTemplate adds a probe "t" on each call, so
    // the list is emptied before the second load.
    m_template.GetComponents().Free();
    LoadTemplate("Dweller");

    const struct
    {
        bool inThePast;
        const char* tags;
        Calls events;
        const char* hooks;
    } cases[] = {
        {false, "Resident Cook Cook Sleeper Breather",
         {"t:48", "e:48", "a:48", "t:47", "e:47", "a:47"}, "FirstTimeInit, Init"},
        // The archetype's tags are no first-time tags: "COOK" now finds no
        // "Cook" before it.
        {true, "COOK Sleeper Breather", {"t:47", "e:47", "a:47"}, "Init"},
    };
    // Both cases share the template and the archetypes, but each builds its own entity and log
    // capture, so the cycle message has to come from that entity's own Init.
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.inThePast ? "initialised in the past" : "first time");
        LogCapture log;
        std::unique_ptr<DravonGameEntity> entity(NewEntity(true));
        // Must come before Init, which reads the flag to choose between the two paths and leaves
        // it set in both.
        if (entry.inThePast)
            SetInitializedInThePast(*entity);
        entity->Init();
        EXPECT_EQ(Tags(*entity), entry.tags);
        // Event 48 reaches all three components before the first 47. Within an event the order is
        // template, entity, archetype: t, e, a. An entity initialised in the past hears 47 alone.
        EXPECT_EQ(TakeCalls(), entry.events);
        EXPECT_EQ(Hooks(), entry.hooks);
        EXPECT_TRUE(entity->IsInitializedInThePast());
        EXPECT_TRUE(entity->GetSavableFlag());
        // One component each from the template ("t"), the entity's additional configuration ("e")
        // and the parent archetype ("a"); the two skipped configurations made none.
        ASSERT_EQ(entity->GetComponents().Size(), 3);
        EXPECT_TRUE(log.Contains("names \"dweller\" again among its parents")) << log.All();
    }
}

// The entity is made directly, without the template, so the delegate comes from Init alone. Both
// children are attached before Init runs, one bare and one with a delegate of its own.
TEST_F(GameEntityLifecycle, InitLendsItsOwnedDelegateToChildrenWithoutOne)
{
    // The sound system's question, answered by the entity.
    struct LoudEntity : DravonGameEntity
    {
        void GetSoundEntryVolumeMultiplier(const NameString& entryName, float& multiplier) override
        {
            // Neither answer equals the 1.0 the caller starts with, and 0.25 comes back only for
            // "Steps", so the result shows that the entry name reached the entity as well.
            multiplier = entryName == NameString("Steps") ? 0.25f : 2.0f;
        }
    };
    auto entity = std::make_unique<LoudEntity>();
    Entity* bare = new Entity();
    bare->SetParent(entity.get());
    Entity* served = new Entity();
    served->SetParent(entity.get());
    EntityGameplayDelegate* own = new EntityGameplayDelegate();
    // The second argument hands ownership to the child. Init must leave this delegate in place, as
    // replacing it would lose the child's own answers.
    served->SetGameplayDelegate(own, true);
    entity->Init();

    auto* lent = dynamic_cast<DravonGameEntityGameplayDelegate*>(entity->GetGameplayDelegate());
    ASSERT_NE(lent, nullptr);
    EXPECT_TRUE(entity->OwnsGameplayDelegate());
    EXPECT_EQ(lent->GetOwner(), entity.get());
    EXPECT_EQ(bare->GetGameplayDelegate(), lent);
    // The entity alone owns the delegate. If the child owned it too, it would be deleted twice.
    EXPECT_FALSE(bare->OwnsGameplayDelegate());
    EXPECT_EQ(served->GetGameplayDelegate(), own);

    float multiplier = 1.0f;
    // The question goes from the child to the lent delegate, then to its owner, whose override
    // writes 0.25 over the 1.0.
    bare->GetGameplayDelegate()->GetSoundEntryVolumeMultiplier(NameString("Steps"), multiplier);
    EXPECT_EQ(multiplier, 0.25f);

    // A delegate whose entity is gone leaves the caller's value.
    DravonGameEntityGameplayDelegate orphan(nullptr);
    // The variable still holds 0.25 from the question before, so it is set back for the untouched
    // value to be recognisable.
    multiplier = 1.0f;
    orphan.GetSoundEntryVolumeMultiplier(NameString("Steps"), multiplier);
    EXPECT_EQ(multiplier, 1.0f);
}

TEST_F(GameEntityLifecycle, UpdateStepsTheEntityAndOnlyRoomsSkipTheScriptsUpdate)
{
    for (const bool room : {false, true})
    {
        SCOPED_TRACE(room ? "room" : "dweller");
        std::unique_ptr<DravonGameEntity> entity(NewEntity());
        // The group bit is added to those the entity already has. It is the one difference between
        // the two runs, so it alone decides whether the script's Update is called.
        entity->SetGroup(entity->GetGroup() | (room ? DRAVON_GROUP_ROOM : DRAVON_GROUP_DWELLER));
        Entity* light = new Entity();
        light->SetName("~LIGHT");
        light->SetParent(entity.get());
        entity->Init();
        // Turned after Init, so the update has something to undo: a child would otherwise carry
        // the parent's 45 in its global z.
        entity->SetGlobalRotation(Vector(0.0f, 0.0f, 45.0f, 0.0f));
        TakeCalls();
        Hooks();
        entity->Update();
        entity->Update();
        // Two updates give two events for a room as well; what a room skips is the script hook and
        // not its components.
        EXPECT_EQ(TakeCalls(), (Calls{"t:0", "t:0"}));
        EXPECT_EQ(Hooks(), room ? "" : "Update, Update");
        // The light does not turn with the entity.
        EXPECT_NEAR(light->GetGlobalRotation().z, 0.0f, 1e-3f);
        EXPECT_NEAR(light->GetGlobalRotation().x, 0.0f, 1e-3f);
    }
}

TEST_F(GameEntityLifecycle, DeathHappensOnceAndSilentDeathRaisesNoDeathEvent)
{
    // Die leaves the variable "SomeoneIsDead" on the running scene's blackboard, so a scene has to
    // exist before anyone dies.
    DravonScene::StartNew();
    std::unique_ptr<DravonGameEntity> entity(NewEntity());
    entity->Init();
    DravonDeathRequest heard;
    // The cast holds because the template's only configuration is a ProbeConfig, whose
    // CreateComponent returns a RecordingComponent.
    RecordingComponent* listener = static_cast<RecordingComponent*>(entity->GetComponents()[0]);
    listener->m_onEvent = [&](DravonComponentHost&, i32 eventId, void* payload)
    {
        // The payload type depends on the event number, so the cast is made for the death event
        // alone. The request is copied because the pointer belongs to the caller.
        if (eventId == DRAVON_EVENT_DIE)
            heard = *static_cast<DravonDeathRequest*>(payload);
    };
    TakeCalls();
    entity->Die(NameString("Hunger"), 7, true, 0.5f);
    // The second call differs in every argument. Had it got through, "heard" would hold Cold, 0
    // and 0.0 instead of Hunger, 7 and 0.5, and the two events would appear twice.
    entity->Die(NameString("Cold"), 0, false, 0.0f);
    EXPECT_EQ(TakeCalls(), (Calls{"t:9", "t:102"}));
    EXPECT_EQ(heard.cause, NameString("Hunger"));
    EXPECT_EQ(heard.kind, 7);
    EXPECT_EQ(heard.keepYaw, 1);
    EXPECT_EQ(heard.yaw, 0.5f);
    EXPECT_TRUE(entity->HasTag("Dead"));
    EXPECT_TRUE(entity->IsDead());
    EXPECT_NE(GetRunningDravonScene()->GetBlackboard().FindVariable("SomeoneIsDead"), nullptr);

    // The carried item goes and the trees stop at the next update, once.
    EXPECT_TRUE(entity->IsDying());
    entity->Update();
    EXPECT_FALSE(entity->IsDying());

    std::unique_ptr<DravonGameEntity> quiet(NewEntity());
    quiet->Init();
    TakeCalls();
    quiet->SilentDie();
    quiet->SilentDie();
    // Of the pair 9 and 102 that Die raises, a silent death keeps 102 alone. The second SilentDie
    // adds nothing, because the entity is already dead.
    EXPECT_EQ(TakeCalls(), (Calls{"t:102"}));
    EXPECT_TRUE(quiet->HasTag("Dead"));
}

// The table follows one rule: an entity is removed if its template says DestroyOnDeath, or if it
// is a dweller and nobody is scavenging. So a scavenging dweller stays with the flag at 0 and goes
// with it at 1.
TEST_F(GameEntityLifecycle, ADwellerWhoDiesWhileScavengingStaysInTheLocation)
{
    const struct
    {
        bool dweller;
        bool scavenging;
        bool destroyOnDeath;
        bool removed;
    } cases[] = {
        {true, false, false, true},  {true, true, false, false}, {false, false, false, false},
        {false, true, true, true},   {true, true, true, true},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(::testing::Message() << entry.dweller << entry.scavenging << entry.destroyOnDeath);
        m_template.GetComponents().Free();
        LoadTemplate("", entry.destroyOnDeath);
        // Set on the shared game delegate and read when IsRemovedOnDeath is asked. The entity
        // needs neither Init nor a death to answer.
        GetDravonGameDelegate().SetScavengeForTesting(entry.scavenging);
        std::unique_ptr<DravonGameEntity> entity(NewEntity());
        if (entry.dweller)
            entity->SetGroup(entity->GetGroup() | DRAVON_GROUP_DWELLER);
        EXPECT_EQ(entity->IsRemovedOnDeath(), entry.removed);
    }
    // The delegate outlives this test, so a value left at true would change the answers in later
    // ones.
    GetDravonGameDelegate().SetScavengeForTesting(false);
}

TEST_F(GameEntityLifecycle, DeinitialisationLogsStopsTheScriptAndLeavesItsCellLast)
{
    DravonScene::StartNew();
    std::unique_ptr<DravonGameEntity> roomEntity(NewEntity());
    roomEntity->Init();
    std::unique_ptr<DravonGameEntity> neighbour(NewEntity());
    neighbour->Init();
    // A plain pointer, unlike the other two entities, because Release below destroys the leaver
    // itself and a second owner would delete it again.
    DravonGameEntity* leaver = NewEntity();
    leaver->SetName("Leaver");
    leaver->Init();
    DravonCellDescriptor cell;
    cell.Owners.Add(SafePointer<Entity>(roomEntity.get()));
    cell.Occupants.Add(SafePointer<Entity>(neighbour.get()));
    cell.Occupants.Add(SafePointer<Entity>(leaver));
    // Ties the leaver to the cell that already lists it as an occupant, so Release knows which
    // cell to leave. The cell lives on the stack and outlasts that call.
    leaver->SetCurrentCell(&cell);

    // The leaver's component sees the tags already gone when it leaves.
    std::string tagsWhenRemoved = "(not removed)";
    struct Watcher : RecordingComponent
    {
        using RecordingComponent::RecordingComponent;
        // Points to a string outside the component, so the result can still be read once the
        // leaver and its components are gone.
        std::string* seen = nullptr;
        void OnRemoveFromHost(DravonComponentHost& host) override
        {
            *seen = std::to_string(static_cast<DravonGameEntity&>(host).GetTagCount()) + " tags";
            // The recording base still gets its call, so the ordinary removal goes on as for other
            // components.
            RecordingComponent::OnRemoveFromHost(host);
        }
    };
    // Listens to no events, so it adds nothing to the calls compared after the release.
    auto* watcher = new Watcher(m_calls, "w", {});
    watcher->seen = &tagsWhenRemoved;
    leaver->AddComponent(watcher);
    leaver->Die(NameString("Cold"), 0, false, 0.0f);
    TakeCalls();
    Hooks();

    LogCapture log;
    // The pointer must not be used after this call; the checks below read the log, the string, the
    // cell and the recorded lists instead.
    leaver->Release();
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines()[0].text.find("Deleting entity Leaver at "), std::string::npos) << log.All();
    EXPECT_EQ(log.Lines()[0].severity, 0);
    EXPECT_EQ(Hooks(), "Deinit");
    EXPECT_EQ(tagsWhenRemoved, "0 tags");
    // The leave goes through the running scene's world object: with one,
    // only the neighbour and the cell's owner hear the leaver go, after it
    // lost its components; a scene without one tells nobody.
    const bool hasWorld = GetRunningDravonScene()->GetDravonObject() != nullptr;
    // The neighbour and the room's owner each have one probe "t", which makes two calls. A third
    // would mean that the leaver still had its component when the cell was told.
    EXPECT_EQ(TakeCalls(), hasWorld ? (Calls{"t:2", "t:2"}) : Calls{});
    // With a world object the occupants go from two to one and the neighbour stays first; without
    // one the list keeps both entries.
    ASSERT_EQ(cell.Occupants.Size(), hasWorld ? 1 : 2);
    EXPECT_EQ(cell.Occupants[0].Get(), neighbour.get());
}

TEST_F(GameEntityLifecycle, TheDayAndTimeHooksReachTheComponentsAndTheScript)
{
    std::unique_ptr<DravonGameEntity> entity(NewEntity());
    entity->Init();
    TakeCalls();
    Hooks();
    // The three values differ in type and size, so a swapped argument would show. The script
    // receives seconds, hours and flag in that order: "1.5 3 true".
    SkipTimeInfo record;
    record.flag = true;
    record.hours = 3;
    record.seconds = 1.5f;
    entity->OnSkipTime(record);
    entity->OnDayBegin();
    entity->OnAfterDayBegin();
    entity->BroadcastHP(40.0f, 100.0f);
    entity->OnAfterSceneInit();
    entity->OnEndDayOrNight(false);
    // Six calls follow OnSkipTime's start but four events come out: the probes listen to none for
    // the start of a day, so OnDayBegin and OnAfterDayBegin show in the script's list alone.
    EXPECT_EQ(TakeCalls(), (Calls{"t:190", "t:26", "t:49", "t:88"}));
    EXPECT_EQ(Hooks(), "OnSkipTime 1.5 3 true, OnDayBegin, OnAfterDayBegin");

    GameTimer& gameplay = GetGame().GetGameplayTimer();
    const Time before = gameplay.GetGameTime();
    // Moves the shared clock on by 12345 ticks, so that the time stamped by OnSeenByDweller cannot
    // be mistaken for the earlier one. The old time is put back at the end for other tests.
    gameplay.ResetTime(Time(before.Ticks() + 12345));
    entity->OnSeenByDweller();
    EXPECT_EQ(entity->GetLastSeenByDweller().Ticks(), before.Ticks() + 12345);
    gameplay.ResetTime(before);
}

TEST_F(GameEntityLifecycle, FocusCountsAndTellsTheComponents)
{
    std::unique_ptr<DravonGameEntity> entity(NewEntity());
    entity->Init();
    TakeCalls();
    entity->SetFocused(true);
    EXPECT_EQ(entity->GetOutlineIndex(), 1);
    // Takes a second hold on the outline. The count runs 1, 2, 1, 0 over the four calls, and the
    // outline index turns from 1 to 3 when the last hold goes.
    entity->UpdateFocusOutline(true);
    entity->SetFocused(false);
    EXPECT_EQ(entity->GetFocusCount(), 1);
    EXPECT_EQ(entity->GetOutlineIndex(), 1) << "one focus is still held";
    // IsFocused follows SetFocused and not the count, so it can be false while the outline is
    // still held.
    EXPECT_FALSE(entity->IsFocused());
    entity->UpdateFocusOutline(false);
    EXPECT_EQ(entity->GetOutlineIndex(), 3);
    // Two events for four calls: this fits SetFocused telling the components while
    // UpdateFocusOutline just counts.
    EXPECT_EQ(TakeCalls(), (Calls{"t:53", "t:53"}));
}

TEST_F(GameEntityLifecycle, AChildGameEntityJoinsTheHostAndLeavesItAlsoWhenDestroyed)
{
    std::unique_ptr<DravonGameEntity> parent(NewEntity());
    DravonGameEntity* moved = NewEntity();
    DravonGameEntity* destroyed = NewEntity();
    Entity* plain = new Entity();
    moved->SetParent(parent.get());
    destroyed->SetParent(parent.get());
    plain->SetParent(parent.get());
    // Three children are attached but two are counted, because a plain Entity is no component
    // host. None of them has been initialised, so joining does not depend on Init.
    ASSERT_EQ(parent->GetChildHosts().Size(), 2);

    moved->SetParent(nullptr);
    ASSERT_EQ(parent->GetChildHosts().Size(), 1);
    EXPECT_EQ(parent->GetChildHosts()[0], static_cast<DravonComponentHost*>(destroyed));
    // Deleted while still attached. Its destruction has to take it off the parent's list, which
    // would otherwise keep a dangling pointer.
    delete destroyed;
    EXPECT_TRUE(parent->GetChildHosts().IsEmpty());
    // Has no parent any more, so the test must delete it itself.
    delete moved;
}

// Rows are compared by position, so a property that is added, moved or renamed in the class needs
// the same change in this table.
TEST_F(GameEntityLifecycle, TheReflectedPropertiesComeInTheirSavedOrderWithTheGamesOwnFlags)
{
    const struct
    {
        const char* name;
        u32 typeCode;
        u32 flags;
    } expected[] = {
        {"AdditionalComponents", kTypeArrayOfPolyPointers, 0},
        {"InitializedInThePast", kTypeBool, 0x2},
        {"DebugBTTree", kTypeBool, 0},
        {"WatchBTTree", kTypeBool, 0},
        {"Draw Walk Path", kTypeBool, 0},
        {"Debug Tags", kTypeBool, 0},
        {"DynamicOccluderEnabled", kTypeBool, 0},
        {"SavableFlag", kTypeBool, 0x2},
        {"Tags", kTypeArray, 0x2},
        {"ChildrenInvisibilityFlags", kTypeUnsignedInt, 0x2},
        {"AIConstants", kTypeArrayOfEmbeddedObjects, 0},
        {"Use spawn points", kTypeBool, 0},
        {"AdditionalTags", kTypeArrayOfEmbeddedObjects, kPropertyHintList},
        {"PreservedAIValues", kTypeArrayOfEmbeddedObjects, 0x2},
    };
    const RTTIClass* record = DravonGameEntity::GetStaticRTTIClass();
    EXPECT_STREQ(record->GetClassName(), "DravonGameEntity");
    EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "CompoundEntity");
    // Stops the test on a different count, because the loop below uses the class's index to read
    // the table and would run past its end.
    ASSERT_EQ(record->GetProperties().Size(), static_cast<i32>(std::size(expected)));
    for (i32 i = 0; i < record->GetProperties().Size(); ++i)
    {
        const RTTIProperty* property = record->GetProperties()[i];
        EXPECT_STREQ(property->GetName(), expected[i].name);
        EXPECT_EQ(property->GetTypeCode(), expected[i].typeCode) << expected[i].name;
        EXPECT_EQ(property->GetFlags(), expected[i].flags) << expected[i].name;
    }

    // The XML form carries the entity's own configurations by class name;
    // reading replaces the AI constants instead of adding to them.
    std::unique_ptr<DravonGameEntity> source(NewEntity(true));
    ASSERT_EQ(source->GetAIConstants().Size(), 1) << "the template's constant";
    // The copy gets "Calm" from the same template, so a changed value is needed to tell what was
    // read from what was already there.
    source->GetAIConstants()[0].m_value.Set("Tense");
    TiXmlElement element("DravonGameEntity");
    source->XMLSerialize(element, 0);
    std::unique_ptr<DravonGameEntity> copy(NewEntity());
    copy->XMLDeserialize(element, 0);
    // Read twice on purpose. If reading appended, the copy would end with two configurations "e"
    // and three constants, Calm, Tense and Tense, instead of one of each.
    copy->XMLDeserialize(element, 0);
    ASSERT_EQ(copy->GetAdditionalComponents().Size(), 1);
    EXPECT_EQ(static_cast<ProbeConfig*>(copy->GetAdditionalComponents()[0])->m_label, NameString("e"));
    ASSERT_EQ(copy->GetAIConstants().Size(), 1);
    EXPECT_EQ(copy->GetAIConstants()[0].m_value, NameString("Tense"));
}

TEST_F(GameEntityLifecycle, AnEnteredTriggerIsAGraffitiForADwellerOrADiaryEntryForACharacter)
{
    // Both records are shared by the process and the counts below are exact, so they start empty
    // here and are emptied again at the end.
    GetDravonFoundGraffiti().Clear();
    GetDravonDiary().Clear();
    // A gameplay trigger carries the add-on's tag; a game entity's own tag
    // of that name makes no graffiti of it.
    std::unique_ptr<DravonTriggerEntity> graffiti(new DravonTriggerEntity());
    graffiti->SetName("Mural");
    graffiti->AddTag(NameString("ArdenhallDLC"));
    std::unique_ptr<DravonGameEntity> taggedEntity(NewEntity());
    taggedEntity->SetName("Sign");
    taggedEntity->AddTag(NameString("ArdenhallDLC"));
    Entity porch;
    porch.SetName("Porch");

    std::unique_ptr<DravonGameEntity> dweller(NewEntity());
    dweller->SetGroup(dweller->GetGroup() | DRAVON_GROUP_DWELLER);
    dweller->Init();
    // Answers the question for personal information by writing "Mira" into the caller's payload;
    // the diary entry and its log line take the character's name from there.
    auto* personality = new RecordingComponent(m_calls, "personality", {DRAVON_EVENT_GETPERSONALINFO_SIMPLE});
    personality->m_onEvent = [](DravonComponentHost&, i32, void* payload)
    { static_cast<DravonPersonalInfo*>(payload)->m_name.Set("Mira"); };
    dweller->AddComponent(personality);
    // The trigger's effect plays again for a new find only.
    auto* effect = new SFXEntity();
    effect->SetParent(graffiti.get());
    // The flag serves as a marker: a restart of the effect clears it. It is gone after the first
    // find, is set again, and must survive the second entry.
    effect->SetEnforcedRenderingFlags(kSFXEnforcedBoundsKnown);
    {
        LogCapture log;
        dweller->OnEnterTrigger(graffiti.get());
        EXPECT_EQ(effect->GetEnforcedRenderingFlags() & kSFXEnforcedBoundsKnown, 0u) << "restarted";
        effect->SetEnforcedRenderingFlags(kSFXEnforcedBoundsKnown);
        dweller->OnEnterTrigger(graffiti.get());
        EXPECT_EQ(effect->GetEnforcedRenderingFlags() & kSFXEnforcedBoundsKnown, kSFXEnforcedBoundsKnown);
        // The message is logged on both entries, whereas the name list and the store count stay at
        // one.
        EXPECT_EQ(log.Count("ARDENHALL GRAFFITI:: Mural"), 2) << log.All();
    }
    ASSERT_EQ(GetDravonFoundGraffiti().GetNames().Size(), 1);
    EXPECT_EQ(GetDravonFoundGraffiti().GetStoreCount(), 1) << "stored only when new";
    EXPECT_TRUE(diarytest::EntriesOf<DravonDiaryEntryCharacterEnterTrigger>().IsEmpty());

    std::unique_ptr<DravonGameEntity> enemy(NewEntity());
    enemy->SetGroup(enemy->GetGroup() | DRAVON_GROUP_ENEMY);
    std::unique_ptr<DravonGameEntity> crate(NewEntity());
    LogCapture log;
    dweller->OnEnterTrigger(&porch);
    enemy->OnEnterTrigger(graffiti.get());
    crate->OnEnterTrigger(&porch);
    dweller->OnEnterTrigger(taggedEntity.get());
    EXPECT_FALSE(log.Contains("ARDENHALL GRAFFITI:: Sign")) << log.All();
    const auto entries = diarytest::EntriesOf<DravonDiaryEntryCharacterEnterTrigger>();
    // Four entries give three records: dweller at Porch, enemy at Mural, dweller at Sign. The
    // crate is neither dweller nor enemy and leaves none. The enemy's record shows that graffiti
    // counts as a find for dwellers only.
    ASSERT_EQ(entries.Size(), 3);
    EXPECT_EQ(entries[2]->m_triggerName, NameString("Sign"));
    EXPECT_EQ(entries[0]->m_characterName, NameString("Mira"));
    EXPECT_EQ(entries[0]->m_triggerName, NameString("Porch"));
    EXPECT_TRUE(entries[0]->m_isDweller);
    EXPECT_EQ(entries[1]->m_triggerName, NameString("Mural"));
    EXPECT_FALSE(entries[1]->m_isDweller);
    // The scavenging bit is masked out, so the check does not depend on that state; all other bits
    // must be clear.
    EXPECT_EQ(entries[1]->m_flags & ~DRAVON_DIARYFLAG_SCAVENGE, 0u);
    EXPECT_TRUE(log.Contains("LogCharacterEnterTrigger")) << log.All();
    EXPECT_TRUE(log.Contains("LogCharacterEnterTrigger Mira, trigger name: Porch, isDweller: yes, flag 0"))
        << log.All();
    GetDravonFoundGraffiti().Clear();
    GetDravonDiary().Clear();
}

TEST_F(GameEntityLifecycle, TheGameListsAnInitialisedEntityForTheFramesPostUpdateUntilItGoes)
{
    struct ListingGame : fakes::GameHooksStub
    {
        void AddReplicatedAnimEntity(Entity* entity) override { listed.push_back(entity); }
        void RemoveReplicatedAnimEntity(Entity* entity) override { std::erase(listed, entity); }
        std::vector<Entity*> listed;
    } game;
    struct CountingConfig : DravonComponentConfig
    {
        // Counts on the configuration itself, so the test shows that PostUpdate reaches an
        // entity's configurations as well as its components' owner.
        void OnOwnerPostUpdate() override { ++postUpdates; }
        int postUpdates = 0;
    };
    // Installed before Init, which is when the entity reports itself to the game.
    EntityGameHooks::Install(&game);
    DravonGameEntity* entity = NewEntity();
    auto* config = new CountingConfig();
    entity->GetAdditionalComponents().Add(config);
    entity->Init();
    ASSERT_EQ(game.listed, std::vector<Entity*>{entity});
    entity->PostUpdate();
    // Read before Release, since the configuration was handed to the entity and may not outlive
    // it.
    EXPECT_EQ(config->postUpdates, 1);
    entity->Release();
    EXPECT_TRUE(game.listed.empty());
    // The hooks object is a local of this test, so the global pointer to it must be taken back
    // before the test returns.
    EntityGameHooks::Install(nullptr);
}

TEST(ArchetypeWalk, EveryArchetypeOfTheNameAndItsParentsAreVisitedOnceAndACycleIsNamedOnce)
{
    // "Guard" twice (both visited, in order), each naming "Human"; "Human"
    // names "Soldier", which names "guard" again.
    DravonArchetypesConfig config;
    config.m_archetypes.Add(Archetype("Guard", "Human", {}));
    config.m_archetypes.Add(Archetype("Soldier", "guard", {}));
    // Listed after "Soldier" but visited before it: the walk follows the parent names and not the
    // order of the list.
    config.m_archetypes.Add(Archetype("Human", "Soldier", {}));
    config.m_archetypes.Add(Archetype("GUARD", "Human", {}));
    config.m_archetypes.Add(Archetype("Stranger", "", {}));
    LogCapture log;
    std::vector<std::string> visited;
    WalkArchetypeChain(config, NameString("guard"),
                       [&](DravonArchetypeData& archetype) { visited.push_back(archetype.m_archetypeName.c_str()); });
    // The first Guard's chain is finished before the second begins. GUARD then adds just itself,
    // as Human and Soldier have been visited, and Stranger is missing because no archetype in the
    // chain names it.
    EXPECT_EQ(visited, (std::vector<std::string>{"Guard", "Human", "Soldier", "GUARD"}));
    EXPECT_EQ(log.Count("names \"Guard\" again among its parents"), 1) << log.All();
    EXPECT_EQ(log.Count("again among its parents"), 2) << "the second Guard closes the cycle too: " << log.All();

    visited.clear();
    // A name without an archetype ends the walk before the callback is reached, so no "?" is
    // stored.
    WalkArchetypeChain(config, NameString("Nobody"), [&](DravonArchetypeData&) { visited.push_back("?"); });
    EXPECT_TRUE(visited.empty());
}
