// The visits of characters who join the shelter, over the program's entity
// manager, templates entered by name, a running scene, the real visits
// configuration, diary, focus and achievement list: the dweller cap, the
// character who has joined already, a joining state drawn for each visitor
// with the core's Rand, the visitor who needed care left at the door, the
// accepted visitors tagged to join, the second story's homecoming name, and
// the forced join's parameter scheme (outright and added values, then the
// morale update).
#include "core/random/Rand.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/components/SpawnComponentsFixture.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/RecordingStore.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/DravonParameterEvents.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryVisitEntries.h"
#include "game/story/visits/DravonJoiningDwellerVisitEntries.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "reflection/SolidStream.h"
#include "reflection/xml/XMLObjectText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Entry = DravonJoiningDwellerVisitEntry;

NameString N(const char* text)
{
    return NameString(text);
}

// The visitor template carries the probe and the dweller template doesn't, so what ProbeCalls
// records comes from visitors and not from the dwellers at home.
constexpr const char* kVisitorTemplate = "JoinTestVisitor";
constexpr const char* kDwellerTemplate = "JoinTestDweller";

// Records the visitors' dependency solves and morale updates, in order.
class JoinTestProbeConfig : public RTTIReflected<JoinTestProbeConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "JoinTestProbeConfig";
    // The configuration has no keys of its own to register; it exists only to put its component on
    // each entity made from the template.
    static void RegisterRTTI(RTTIClassBuilder<JoinTestProbeConfig>&) {}
    // The list is held by reference, so it must outlive the configuration and every component made
    // from it.
    explicit JoinTestProbeConfig(spawntest::Calls& calls) : m_calls(calls) {}
    const char* GetClassName() const override { return kRTTIClassName; }
    DravonComponent* CreateComponent(i32) override
    {
        // The label "probe" and the event id make up each recorded line, the text that Solve() and
        // Morale() build for the comparison.
        return new RecordingComponent(m_calls, "probe",
                                      {DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY, DRAVON_EVENT_UPDATEMORALE},
                                      nullptr, this);
    }

private:
    spawntest::Calls& m_calls;
};

// Puts the core's Rand where the test wants it just before each visitor's
// joining state is drawn: at the visitor's spawn (the last one's seed holds
// for the first draw) and once a visitor's state is given ("Depressed" is
// its last value), with the next seed of the list.
class JoinTestSeedProbeConfig : public RTTIReflected<JoinTestSeedProbeConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "JoinTestSeedProbeConfig";
    static void RegisterRTTI(RTTIClassBuilder<JoinTestSeedProbeConfig>&) {}
    explicit JoinTestSeedProbeConfig(std::vector<u32>& seeds) : m_seeds(seeds) {}
    const char* GetClassName() const override { return kRTTIClassName; }
    DravonComponent* CreateComponent(i32) override
    {
        // One configuration makes the components of all the visitors of its template, and they
        // share its `m_next`. That is how a change on one visitor sets up the seed for the next.
        auto* component = new RecordingComponent(
            m_calls, "seed", {DRAVON_EVENT_ONSPAWNEDONSCENE, DRAVON_EVENT_PARAMETERVALUECHANGED}, nullptr,
            this);
        component->m_onEvent = [this](DravonComponentHost&, i32 eventId, void* payload)
        {
            // Each spawn starts the list again. This works because the visitors are all spawned
            // before the first state is drawn; a spawn between two draws would put the next draw
            // back on the first seed.
            if (eventId == DRAVON_EVENT_ONSPAWNEDONSCENE)
            {
                m_next = 0;
                SeedRand(m_seeds[0]);
                return;
            }
            const auto* change = static_cast<const DravonParameterValueChange*>(payload);
            // The index moves on only for "Depressed", as the name is tested first. With four
            // seeds the fourth visitor takes it to 4, which is no longer below the size, so
            // nothing is read past the end.
            if (change->Name.Equals("Depressed") && ++m_next < m_seeds.size())
                SeedRand(m_seeds[m_next]);
        };
        return component;
    }

private:
    // Refers to the test's own vector, which must stay alive and unchanged while the visitors
    // spawn.
    std::vector<u32>& m_seeds;
    size_t m_next = 0;
    // A list of its own, so these events don't mix with the ones in ProbeCalls.
    spawntest::Calls m_calls;
};

// Must match the text the recording component writes: its label, a colon and the event's number.
std::string Solve()
{
    return "probe:" + std::to_string(DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY);
}
std::string Morale()
{
    return "probe:" + std::to_string(DRAVON_EVENT_UPDATEMORALE);
}

// One variant of a joining state: its parameters and values.
using ParamList = std::vector<std::pair<const char*, float>>;
// Returns its argument unchanged. It gives the nested braces at the calls a definite type, so a
// list of variants can't be mistaken for a list of parameters.
ParamList Variant(ParamList params)
{
    return params;
}

class JoiningDwellerVisits : public spawntest::SpawnComponentsTest
{
protected:
    void SetUp() override
    {
        SpawnComponentsTest::SetUp();
        // The seed and the cap are read before a test can change them, and TearDown puts them
        // back. Otherwise the later tests of the program would run with this test's values.
        m_randSeed = ReadRandSeed();
        m_savedCap = GetDravonMainParams().m_dwellerCap;
        GetDravonVisitsSystemConfig().Reset();
        // Zero to begin with; the tests that look at "Depressed" set their own value.
        GetDravonVisitsSystemConfig().m_defaultDepression = 0;
        GetDravonScavengeReturnSystem().Clear();
        GetDravonDiary().Clear();
        GetDravonGlobalState().GetGameSetup().m_timelineDefinitionName = NameString();
        // The store is in place before the list is built. TearDown goes the other way and destroys
        // the list first, then takes away the store, which is a member of this fixture and dies
        // with it.
        GetDravonAchievementList().SetStoreService(&m_store);
        GetDravonAchievementList().BuildList();
        m_visitorTemplate = ItemTemplate(kVisitorTemplate, true);
        m_dwellerTemplate = ItemTemplate(kDwellerTemplate, false);
    }
    void TearDown() override
    {
        // The focus is released while the fixture's entities and scene are still there, before the
        // base's TearDown.
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        GetDravonAchievementList().DestroyList();
        GetDravonAchievementList().SetStoreService(nullptr);
        GetDravonGlobalState().GetGameSetup().m_timelineDefinitionName = NameString();
        GetDravonDiary().Clear();
        GetDravonScavengeReturnSystem().Clear();
        GetDravonVisitsSystemConfig().Reset();
        GetDravonVisitsSystemConfig().m_defaultDepression = 0;
        // Schemes added by a test are removed here, as this configuration too outlives the
        // fixture.
        GetDravonEmotionalInfluenceConfig().m_parameterChangeSchemes.Clear();
        GetDravonMainParams().m_dwellerCap = m_savedCap;
        SeedRand(m_randSeed);
        SpawnComponentsTest::TearDown();
    }

    // A character template entered as `name`, with the probe when asked.
    DravonItemEntityTemplate* ItemTemplate(const char* name, bool probe)
    {
        // The fixture's `Templates` keeps the template alive. The plain pointer has to be taken
        // before the move, since `made` is null afterwards; callers may use it but must not delete
        // it.
        auto made = std::make_unique<DravonItemEntityTemplate>();
        made->SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        // The probe has to be on the template before anything is spawned from it, because the
        // components are made from the template's configurations.
        if (probe)
            made->GetComponents().Add(new JoinTestProbeConfig(ProbeCalls));
        Enter(made.get(), name);
        DravonItemEntityTemplate* entityTemplate = made.get();
        Templates.push_back(std::move(made));
        return entityTemplate;
    }

    // `count` dwellers of `entityTemplate` in the scene's dweller list.
    std::vector<DravonItemEntity*> Dwellers(int count, DravonItemEntityTemplate* entityTemplate = nullptr)
    {
        // Names and places start again at Dweller0 and x = 0 with each call, so dwellers are told
        // apart by the returned pointers and not by name.
        std::vector<DravonItemEntity*> made;
        for (int i = 0; i < count; ++i)
        {
            const std::string name = "Dweller" + std::to_string(i);
            DravonGameEntity* dweller = Place(entityTemplate != nullptr ? entityTemplate : m_dwellerTemplate,
                                              name.c_str(), spawntest::At(static_cast<float>(i), 0.0f, 0.0f));
            // Placing puts the entity into the scene; being in the dweller list is what makes it
            // count as living in the shelter.
            Scene->AddDweller(dweller);
            made.push_back(DravonItemEntity::From(dweller));
        }
        return made;
    }
    // Blank records are enough, because only their number counts towards the cap.
    static void Scavengers(int count)
    {
        for (int i = 0; i < count; ++i)
            GetDravonScavengeReturnSystem().GetTable().Add(DravonScavengerData());
    }

    // A joining visit of `visitors` visitors of the visitor template.
    template <class Kind = Entry> std::unique_ptr<Kind> Visit(int visitors = 1, const char* name = "JoinTest")
    {
        // Only describes the visit. Nobody stands in the scene until the test calls SpawnVisitors,
        // so templates and tags can still be changed after this.
        auto visit = std::make_unique<Kind>();
        visit->m_name = N(name);
        visit->m_type = kVisitTypeDweller;
        // The same name is added once for each visitor; with 0 the list stays empty and the test
        // can add templates of its own.
        for (int i = 0; i < visitors; ++i)
            visit->m_templatesToSpawn.Add(N(kVisitorTemplate));
        return visit;
    }
    static std::vector<DravonItemEntity*> Visitors(const DravonVisitEntry& visit)
    {
        // The result is a copy in spawn order, made of plain pointers. It doesn't follow later
        // changes to the visit's list, and an entry must not be used once its entity has been
        // removed.
        std::vector<DravonItemEntity*> found;
        for (const SafePointer<DravonGameEntity>& visitor : visit.GetSpawnedVisitors())
            found.push_back(DravonItemEntity::From(visitor.Get()));
        return found;
    }
    // A joining state of the configuration, after those already there.
    static void JoiningState(i32 from, i32 to, const std::vector<ParamList>& variants)
    {
        DynarraySafe<DravonJoiningDwellerInitialStateEntry>& states =
            GetDravonVisitsSystemConfig().m_joiningDwellersInitialStates;
        // The reference stays good because `states` isn't grown again in this call; the loops
        // below grow only the arrays inside this one state.
        DravonJoiningDwellerInitialStateEntry& state = states[states.Grow(1, true)];
        // -1 leaves an end of the range open: 5 to -1 holds day 6, and -1 to -1 holds every day.
        // States are searched in the order they were added, so calls to this helper must keep the
        // order a test depends on.
        state.m_dayFrom = from;
        state.m_dayTo = to;
        for (const ParamList& params : variants)
        {
            DravonJoiningDwellerInitialStateVariantEntry& variant =
                state.m_variants[state.m_variants.Grow(1, true)];
            for (const auto& [name, value] : params)
            {
                DravonJoiningDwellerInitialStateVariantParamEntry& param =
                    variant.m_params[variant.m_params.Grow(1, true)];
                param.m_param = N(name);
                param.m_paramValue = value;
            }
        }
    }

    // The diary's visitor entries as "<group>/<id>".
    static std::vector<std::string> VisitorEntries()
    {
        // Entries of other kinds, such as logged quest events, are passed over; the rest keep the
        // diary's order.
        std::vector<std::string> found;
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        {
            if (const auto* visitor = dynamic_cast<const DravonDiaryEntryVisitor*>(entry))
                found.push_back(std::string(visitor->GetEventGroup()) + "/" + visitor->GetEventID());
        }
        return found;
    }

    // Set in SetUp and owned by `Templates`, not by these pointers.
    DravonItemEntityTemplate* m_visitorTemplate = nullptr;
    DravonItemEntityTemplate* m_dwellerTemplate = nullptr;

private:
    achievementtest::RecordingStore m_store;
    u32 m_randSeed = 1;
    i32 m_savedCap = 0;
};

// The visit is available while dwellers at home, dwellers out and needed slots together don't
// exceed the cap. Two at home, one out and one slot make 4 of 4 and pass; with two slots they make
// 5 and fail.
TEST_F(JoiningDwellerVisits, RoomUnderTheCapCountsDwellersAtHomeAndOutScavenging)
{
    struct CapCase
    {
        int atHome;
        int scavenging;
        i32 neededSlots;
        i32 cap;
        bool available;
    };
    const std::vector<CapCase> cases = {
        {2, 0, 1, 4, true},  {3, 0, 1, 4, true}, {4, 0, 1, 4, false}, {2, 1, 1, 4, true},
        {2, 2, 1, 4, false}, {1, 1, 2, 4, true}, {2, 1, 2, 4, false}, {0, 0, 0, 0, true},
    };
    for (const CapCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.atHome << " at home, " << c.scavenging << " out, "
                                        << c.neededSlots << " slots, cap " << c.cap);
        // A new scene for each case, so the dwellers of earlier cases aren't counted. The member
        // is set as well because Dwellers() adds to it.
        Scene = &DravonScene::StartNew();
        GetDravonScavengeReturnSystem().Clear();
        Dwellers(c.atHome);
        Scavengers(c.scavenging);
        GetDravonMainParams().m_dwellerCap = c.cap;
        auto visit = Visit();
        visit->m_neededFreeDwellerSlots = c.neededSlots;
        EXPECT_EQ(visit->IsAvailable(), c.available);
    }

    // The base test comes first: a story follow-up never comes by itself.
    GetDravonMainParams().m_dwellerCap = 99;
    // No dweller is at home or out after the last case and the cap is 99, so a lack of room can't
    // be the reason for the refusal.
    auto followUp = Visit();
    followUp->m_storyEnabled = true;
    EXPECT_FALSE(followUp->IsAvailable());
}

TEST_F(JoiningDwellerVisits, AVisitIsObsoleteOnceADwellerOfItsTemplateLivesInTheShelter)
{
    auto visit = Visit();
    // Put in front, so the match has to be found on the second template and a check of the first
    // alone would fail.
    visit->m_templatesToSpawn.InsertAt(N("JoinTestSomebodyElse"), 0);
    Dwellers(2);
    EXPECT_FALSE(visit->IsObsolete()) << "dwellers of another template";

    // The first dweller made from the visitor template, while the two others stay in the list.
    Dwellers(1, m_visitorTemplate);
    EXPECT_TRUE(visit->IsObsolete()) << "the second template's character has joined";

    auto nobody = Visit(0);
    EXPECT_FALSE(nobody->IsObsolete()) << "no template, nobody to have joined";

    // Kept for the end, since the scene and its dwellers are gone from here on. The visit was
    // obsolete a moment ago and must now answer false without a scene to search.
    DravonScene::DestroyRunning();
    EXPECT_FALSE(visit->IsObsolete()) << "without a scene";
}

TEST_F(JoiningDwellerVisits, EachVisitorDrawsItsOwnVariantOfTheDaysJoiningState)
{
    // Day 6 lies outside 1 to 3 and inside both ranges that follow it.
    GetDravonGlobalState().SetCurrentDay(6);
    GetDravonVisitsSystemConfig().m_defaultDepression = 35;
    // Days 1-3 are not today's; the open-ended range from 5 is, and its
    // three variants are told apart by "Hungry".
    JoiningState(1, 3, {Variant({{"Hungry", 99.0f}})});
    JoiningState(5, -1,
                 {Variant({{"Hungry", 10.0f}}), Variant({{"Hungry", 20.0f}, {"Sick", 0.0f}}),
                  Variant({{"Hungry", 30.0f}})});
    // This range holds day 6 too but comes later. A "Hungry" of 77 would show that the first match
    // didn't win.
    JoiningState(-1, -1, {Variant({{"Hungry", 77.0f}})});

    std::vector<u32> seeds = {11, 12, 13, 14};
    // Works out each pick in advance with the same single draw over three variants: a remainder of
    // 0 gives 10, 1 gives 20 and 2 gives 30. One extra call of Rand before a visitor's draw would
    // break the match.
    std::vector<float> expected;
    for (const u32 seed : seeds)
    {
        SeedRand(seed);
        expected.push_back(10.0f * static_cast<float>(Rand() % 3 + 1));
    }
    // If the four picks were equal, one draw shared by all the visitors would pass as well.
    ASSERT_NE(expected, std::vector<float>(4, expected[0])) << "seeds that give different picks";
    // A template of its own for the seed probe, so the visitor template used elsewhere doesn't
    // reseed Rand.
    DravonItemEntityTemplate* seeded = ItemTemplate("JoinTestSeededVisitor", false);
    seeded->GetComponents().Add(new JoinTestSeedProbeConfig(seeds));

    auto visit = Visit(0);
    for (int i = 0; i < 4; ++i)
        visit->m_templatesToSpawn.Add(N("JoinTestSeededVisitor"));
    visit->SpawnVisitors();
    const std::vector<DravonItemEntity*> visitors = Visitors(*visit);
    ASSERT_EQ(visitors.size(), 4u) << Log.All();
    std::vector<float> hungry;
    for (DravonItemEntity* visitor : visitors)
    {
        ASSERT_NE(visitor, nullptr);
        // Collected in spawn order, which is also the order of the seeds and so of `expected`.
        hungry.push_back(visitor->GetParameterValue(N("Hungry")));
        // The configured depression goes to every visitor, whichever variant was drawn.
        EXPECT_EQ(visitor->GetParameterValue(N("Depressed")), 35.0f);
    }
    EXPECT_EQ(hungry, expected);
    EXPECT_FALSE(visit->NeedsCare()) << "a zero \"Sick\" needs no care";
}

TEST_F(JoiningDwellerVisits, VisitorsKeepTheirStateWithAChildAmongThemOrNoVariantForTheDay)
{
    GetDravonGlobalState().SetCurrentDay(2);
    GetDravonVisitsSystemConfig().m_defaultDepression = 35;
    // This state holds every day, so the visitors would be given "Wounded" 40 if the child's tag
    // didn't prevent it.
    JoiningState(-1, -1, {Variant({{"Wounded", 40.0f}})});

    auto children = Visit(2);
    // The tag goes into the visit's list before spawning, and it keeps the state from both
    // visitors; the default depression is left out as well.
    children->m_tagsForSawnedEntities.Add(N(Entry::kKidTag));
    children->SpawnVisitors();
    ASSERT_EQ(Visitors(*children).size(), 2u) << Log.All();
    for (DravonItemEntity* visitor : Visitors(*children))
    {
        EXPECT_FALSE(visitor->IsParameterSet(N("Wounded")));
        EXPECT_FALSE(visitor->IsParameterSet(N("Depressed")));
    }
    // With no state drawn there is no wound, hence nothing to care for.
    EXPECT_FALSE(children->NeedsCare());

    // The first range holding the day has no variant: nothing is given,
    // though a later range would have one.
    GetDravonVisitsSystemConfig().m_joiningDwellersInitialStates.Clear();
    // Day 2 is within this range, so the search ends here although it has nothing to offer.
    // "Depressed" stays unset too, which shows that the default depression comes only together
    // with a drawn variant.
    JoiningState(2, 2, {});
    JoiningState(-1, -1, {Variant({{"Wounded", 40.0f}})});
    auto plain = Visit();
    plain->SpawnVisitors();
    ASSERT_EQ(Visitors(*plain).size(), 1u);
    EXPECT_FALSE(Visitors(*plain)[0]->IsParameterSet(N("Depressed")));
    EXPECT_FALSE(plain->NeedsCare());
}

TEST_F(JoiningDwellerVisits, AVisitorWhoNeededCareLeftAtTheDoorIsSentAwayAndRecordedIgnored)
{
    struct CareCase
    {
        const char* parameter;
        float value;
        u32 stateAtDayEnd;
        bool needsCare;
        std::vector<std::string> diary;
    };
    // "Wounded" and "Sick" above zero call for care, "Hungry" doesn't. A visitor still at the door
    // who needed care gets two entries, DwellerIgnored first and the base's default second; one
    // who needed none gets the default alone.
    const std::vector<CareCase> cases = {
        {"Wounded",
         40.0f,
         DravonVisitEntry::kSpawned,
         true,
         {"VisitIgnored/DwellerIgnored", "VisitIgnored/default"}},
        {"Sick",
         1.0f,
         DravonVisitEntry::kSpawned,
         true,
         {"VisitIgnored/DwellerIgnored", "VisitIgnored/default"}},
        // Begun: the visitor was let in, so only the base's closing entry.
        {"Wounded", 40.0f, DravonVisitEntry::kBegun, true, {"VisitFailed/DwellerVisit"}},
        {"Hungry", 40.0f, DravonVisitEntry::kSpawned, false, {"VisitIgnored/default"}},
    };
    GetDravonGlobalState().SetCurrentDay(3);
    for (const CareCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.parameter << " in state " << c.stateAtDayEnd);
        GetDravonDiary().Clear();
        // Without this the first case's state would stay ahead of the later ones and be drawn
        // every time.
        GetDravonVisitsSystemConfig().m_joiningDwellersInitialStates.Clear();
        JoiningState(-1, -1, {Variant({{c.parameter, c.value}})});
        auto visit = Visit();
        visit->SpawnVisitors();
        ASSERT_EQ(Visitors(*visit).size(), 1u) << Log.All();
        // A safe pointer, because Leave removes the visitor: it then reads as empty, where the
        // plain pointer would dangle.
        const SafePointer<DravonItemEntity> visitor(Visitors(*visit)[0]);
        EXPECT_EQ(visit->NeedsCare(), c.needsCare);
        // Set after spawning and just before leaving, so the visit leaves in exactly the state of
        // the case.
        visit->m_state = c.stateAtDayEnd;

        // The need for care is asked above, while the visitor is still there; after this call the
        // list of visitors is empty.
        visit->Leave();
        EXPECT_FALSE(visitor) << "a guest goes at the day's end";
        EXPECT_TRUE(visit->GetSpawnedVisitors().IsEmpty());
        EXPECT_EQ(visit->m_state, static_cast<u32>(DravonVisitEntry::kFinished));
        EXPECT_EQ(VisitorEntries(), c.diary);
    }
}

TEST_F(JoiningDwellerVisits, AcceptedVisitorsAreTaggedToJoinAndTheFirstIsTheDiarysSubject)
{
    std::vector<DravonItemEntity*> home = Dwellers(1);
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    // The dweller is focused before the visit begins, which gives the accepted visit a focus to
    // come back to.
    focus.SetFocusedDweller(home[0]);
    auto visit = Visit(2);
    visit->SpawnVisitors();
    std::vector<DravonItemEntity*> visitors = Visitors(*visit);
    ASSERT_EQ(visitors.size(), 2u) << Log.All();
    // Opens the visit with the second visitor, the one who will still be there when the answer is
    // given.
    visit->OnVisitAction(visitors[1], home[0]);
    // The first visitor is gone before the answer: the second is the first
    // of those left.
    Scene->RemoveEntityNow(visitors[0]);

    // From here only `visitors[1]` may be used, as the copied list still holds the pointer of the
    // removed visitor.
    visit->OnAccept();
    EXPECT_TRUE(visitors[1]->HasTag(Entry::kVisitDisabledTag));
    EXPECT_TRUE(visitors[1]->HasTag(Entry::kDwellerJoinedTag));
    EXPECT_EQ(visit->GetSpawnedVisitors().Size(), 1) << "the vanished visitor is dropped";
    const i32* result = GetNPCRequestResultVariable(visitors[1]->GetAIBlackboard());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, DravonVisitEntry::kRequestAccepted);
    EXPECT_EQ(visit->m_state, static_cast<u32>(DravonVisitEntry::kFinished));
    EXPECT_EQ(focus.GetFocusedDweller(), home[0]) << "the focus comes back to the focused dweller";
    ASSERT_EQ(VisitorEntries(), std::vector<std::string>{"VisitSucceeded/DwellerVisit"});
    // The diary's subject is the visitor who was left, not the removed first one and not the
    // dweller who opened the door.
    EXPECT_EQ(GetDravonDiary().GetEntries()[0]->m_dwellerGuid, visitors[1]->GetGUID());
}

TEST_F(JoiningDwellerVisits, TheSonsReturnIsNamedByTheSecondStorysClimax)
{
    struct NameCase
    {
        const char* visit;
        const char* timeline;
        std::vector<const char*> climaxEvents;
        const char* name;
        bool achievement;
    };
    // The special names need the visit ZK2_SonReturn and the timeline ZK_Story2 together; the
    // first two cases each lack one of them. The third has both but no climax event, so it keeps
    // the plain name and still earns the achievement.
    const std::vector<NameCase> cases = {
        {"JoinTest", "ZK_Story2", {Entry::kClimaxDoorKeptOpenEvent}, "DwellerVisit", false},
        {"ZK2_SonReturn", "Classic", {Entry::kClimaxDoorKeptOpenEvent}, "DwellerVisit", false},
        {"ZK2_SonReturn", "ZK_Story2", {}, "DwellerVisit", true},
        {"ZK2_SonReturn", "ZK_Story2", {Entry::kClimaxDoorBarredEvent}, Entry::kSonReturnUnwelcomeName, true},
        // Both in the diary: the first of the fixed order wins.
        {"ZK2_SonReturn",
         "ZK_Story2",
         {Entry::kClimaxDoorBarredEvent, Entry::kClimaxDoorKeptOpenEvent},
         Entry::kSonReturnWelcomedName,
         true},
    };
    for (const NameCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.visit << " in " << c.timeline << " with "
                                        << c.climaxEvents.size() << " climax events");
        // Built anew for each case, so an achievement unlocked by one doesn't count as unlocked in
        // the next.
        GetDravonAchievementList().DestroyList();
        GetDravonAchievementList().BuildList();
        GetDravonDiary().Clear();
        GetDravonGlobalState().GetGameSetup().m_timelineDefinitionName = N(c.timeline);
        // In the last case the barred door is logged first and the open door second, yet the
        // welcome wins. The order in the diary therefore doesn't decide.
        for (const char* event : c.climaxEvents)
            GetDravonDiary().LogQuestEvent(N(Entry::kClimaxEventGroup), N(event), false, 0);
        // An event of that name in another group counts for nothing.
        GetDravonDiary().LogQuestEvent(N("ZK_Story2_Other"), N(Entry::kClimaxDoorKeptOpenEvent), false, 0);

        auto visit = Visit(1, c.visit);
        // Has to come before the achievement check: asking for the name is the only call made on
        // the visit, and the unlocking happens with it.
        EXPECT_EQ(visit->GetName(), N(c.name));
        EXPECT_EQ(GetDravonAchievementList().IsUnlocked(Entry::kBackHomeAchievement), c.achievement);
    }
}

TEST_F(JoiningDwellerVisits, AForcedJoinAppliesItsSchemeToEveryVisitorThenUpdatesTheirMorale)
{
    DravonParametersChangeSchemeData scheme;
    scheme.m_schemeName = N("JoinTestArrival");
    DravonParameterChangeData outright;
    // Replaces the value instead of adding to it, so the 60 given by the joining state becomes 15
    // and not 75.
    outright.m_replaceValue = true;
    outright.m_parameterName = N("Hungry");
    outright.m_changeValue = 15.0f;
    DravonParameterChangeData added;
    added.m_parameterName = N("Depressed");
    // Added to what the visitor has: the default depression of 30 ends at 30 - 5 = 25.
    added.m_changeValue = -5.0f;
    scheme.m_parameters.Add(outright);
    scheme.m_parameters.Add(added);
    GetDravonEmotionalInfluenceConfig().m_parameterChangeSchemes.Add(scheme);
    GetDravonVisitsSystemConfig().m_defaultDepression = 30;
    JoiningState(-1, -1, {Variant({{"Hungry", 60.0f}})});

    auto visit = Visit<DravonForceJoinDwellerVisitEntry>(2);
    visit->m_type = kVisitTypeForceDwellerJoin;
    visit->m_appliedParameterSchemaOnJoin = N("JoinTestArrival");
    visit->SpawnVisitors();
    const std::vector<DravonItemEntity*> visitors = Visitors(*visit);
    ASSERT_EQ(visitors.size(), 2u) << Log.All();
    std::vector<DravonItemEntity*> home = Dwellers(1);
    // Drops what was recorded while the visitors spawned and got their state, so the comparison
    // below sees only the join.
    ProbeCalls.clear();

    // The dialogue's end is the accepting answer of a forced join.
    visit->OnDialogueFinish(visitors[0], home[0]);
    // Only the first visitor took part in the dialogue, but the scheme and the tag must reach
    // both.
    for (DravonItemEntity* visitor : visitors)
    {
        EXPECT_EQ(visitor->GetParameterValue(N("Hungry")), 15.0f) << "outright";
        EXPECT_EQ(visitor->GetParameterValue(N("Depressed")), 25.0f) << "added to the joining state's 30";
        EXPECT_TRUE(visitor->HasTag(Entry::kDwellerJoinedTag));
    }
    // Each visitor is finished before the next: solve and morale for one, then solve and morale
    // for the other, not both solves first.
    EXPECT_EQ(ProbeCalls, (spawntest::Calls{Solve(), Morale(), Solve(), Morale()}));
    EXPECT_EQ(visit->m_state, static_cast<u32>(DravonVisitEntry::kFinished));

    // No scheme, or one the configuration lacks: the join alone.
    for (const char* name : {"", "JoinTestNoSuchScheme"})
    {
        // The scheme added above is still configured, so these joins leave the values alone
        // because of the name they carry and not for want of any scheme.
        auto plain = Visit<DravonForceJoinDwellerVisitEntry>();
        plain->m_type = kVisitTypeForceDwellerJoin;
        plain->m_appliedParameterSchemaOnJoin = N(name);
        plain->SpawnVisitors();
        ASSERT_EQ(Visitors(*plain).size(), 1u);
        DravonItemEntity* visitor = Visitors(*plain)[0];
        ProbeCalls.clear();
        plain->OnDialogueFinish(visitor, home[0]);
        EXPECT_EQ(visitor->GetParameterValue(N("Hungry")), 60.0f);
        EXPECT_TRUE(visitor->HasTag(Entry::kDwellerJoinedTag));
        // Only morale updates are counted, so other recorded events wouldn't fail the check.
        EXPECT_EQ(std::count(ProbeCalls.begin(), ProbeCalls.end(), Morale()), 0);
    }
}

// Both kinds inside the configuration's solid and XML forms: created by
// class name, with their own keys.
void FillBothKinds(DravonVisitsSystemConfig& config)
{
    // The visits are handed over to the configuration, which owns them from the Add on. The slot
    // counts 2 and 3 differ, so values swapped between the two kinds would be noticed.
    auto* joining = new DravonJoiningDwellerVisitEntry();
    joining->m_name = N("JoinTestSmith");
    joining->m_neededFreeDwellerSlots = 2;
    auto* forced = new DravonForceJoinDwellerVisitEntry();
    forced->m_name = N("JoinTestCourier");
    forced->m_neededFreeDwellerSlots = 3;
    forced->m_appliedParameterSchemaOnJoin = N("JoinTestArrival");
    config.m_visits.Add(joining);
    config.m_visits.Add(forced);
}

void ExpectBothKinds(const DravonVisitsSystemConfig& read)
{
    // The size is checked first, because the entries are then reached by index. A failed ASSERT
    // here ends this helper only.
    ASSERT_EQ(read.m_visits.Size(), 2);
    auto* joining = dynamic_cast<DravonJoiningDwellerVisitEntry*>(read.m_visits[0]);
    ASSERT_NE(joining, nullptr);
    // This cast has to fail: the plain kind must not come back as the forced one.
    EXPECT_EQ(dynamic_cast<DravonForceJoinDwellerVisitEntry*>(read.m_visits[0]), nullptr);
    EXPECT_EQ(joining->m_name, N("JoinTestSmith"));
    EXPECT_EQ(joining->m_neededFreeDwellerSlots, 2);
    auto* forced = dynamic_cast<DravonForceJoinDwellerVisitEntry*>(read.m_visits[1]);
    ASSERT_NE(forced, nullptr);
    EXPECT_EQ(forced->m_neededFreeDwellerSlots, 3);
    EXPECT_EQ(forced->m_appliedParameterSchemaOnJoin, N("JoinTestArrival"));
    // The lookup by name must find the very object in the list, not merely one with an equal name.
    EXPECT_EQ(read.FindVisit(N("JoinTestCourier")), forced);
}

TEST(JoiningDwellerVisitForms, BothKindsReadBackThroughTheConfigurationsSolidForm)
{
    DravonVisitsSystemConfig written;
    FillBothKinds(written);
    const RTTIClass& rtti = *written.GetRTTIClass();
    // Measuring comes first because the writer works in a buffer of fixed size; the overflow check
    // below then shows that the measure was large enough.
    const u32 size = rtti.MeasureSolidProperties(RTTIObjectAddress(&written), 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    rtti.SolidSerializeProperties(writer, RTTIObjectAddress(&written));
    ASSERT_FALSE(writer.HasOverflowed());

    DravonVisitsSystemConfig read;
    SolidReader reader(bytes.data(), size, 0);
    ASSERT_TRUE(rtti.SolidDeserializeProperties(reader, RTTIObjectAddress(&read)));
    // Nothing may be left over: the reader must use up exactly the bytes that were measured for
    // writing.
    EXPECT_EQ(reader.GetRemaining(), 0u);
    ExpectBothKinds(read);
}

TEST(JoiningDwellerVisitForms, BothKindsReadBackThroughTheConfigurationsXMLForm)
{
    DravonVisitsSystemConfig written;
    FillBothKinds(written);
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(written, text));
    // Looks for the forced kind's own key in the text itself, so a key that was never written is
    // told apart from one that was lost on reading.
    EXPECT_NE(std::string(text.begin()).find("AppliedParameterSchemaOnJoin"), std::string::npos);

    // Reads into a fresh configuration, so whatever ExpectBothKinds finds there can only have come
    // from the text.
    DravonVisitsSystemConfig read;
    ASSERT_TRUE(XMLDeserializeFromText(read, text.begin(), "JoinTestForms"));
    ExpectBothKinds(read);
}
} // namespace
