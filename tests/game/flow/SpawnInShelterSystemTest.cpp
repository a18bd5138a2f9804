// The first morning's spawns over the program's entity manager, templates
// entered by name and a running scene: free spawn points, the last one
// reused, the bedridden character, custom characters from their patterns
// and the starting conditions given to distinct characters.
#include "core/random/Rand.h"
#include "core/random/RandomMWC.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/components/DravonSpawnEntityComponent.h"
#include "game/entities/components/SpawnComponentsFixture.h"
#include "game/flow/DravonSpawnInShelterSystem.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/DravonParameterEvents.h"
#include "game/shelter/DravonGlobalState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using spawntest::At;

// Answers the parameter events of one character as a parameter component
// would far enough to show who was given what: every parameter may rise
// (maximum level 99) and each first step is written down; the level stays,
// so the stepping stops there.
class ShelterSpawnParameterProbe : public RTTIReflected<ShelterSpawnParameterProbe, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "ShelterSpawnTestParameterProbe";
    static void RegisterRTTI(RTTIClassBuilder<ShelterSpawnParameterProbe>&) {}
    using Given = std::vector<std::pair<const DravonComponentHost*, std::string>>;
    // The list is held by reference, so it has to stay alive for as long as components made from
    // this probe can still receive events.
    explicit ShelterSpawnParameterProbe(Given& given) : m_given(given) {}
    const char* GetClassName() const override { return kRTTIClassName; }
    // The handler captures `this`, so the probe must outlive the components it makes. They all
    // write into the one shared list, which is why each entry also carries the host it came from.
    DravonComponent* CreateComponent(i32) override
    {
        auto* component = new RecordingComponent(
            m_calls, "probe", {DRAVON_EVENT_GET_MAX_LEVEL, DRAVON_EVENT_INCREASEPARAMETERLEVEL}, nullptr,
            this);
        component->m_onEvent = [this](DravonComponentHost& host, i32 eventId, void* payload)
        {
            // The payload type is chosen by event id alone: whatever is not the maximum level
            // query is cast to a level step. Another id in the subscription list above would need
            // its own branch here, or its payload would be read as the wrong type.
            if (eventId == DRAVON_EVENT_GET_MAX_LEVEL)
                static_cast<DravonParameterLevelQuery*>(payload)->Answer = 99;
            else
                m_given.emplace_back(&host, static_cast<DravonParameterLevelStep*>(payload)->Name.c_str());
        };
        return component;
    }

private:
    Given& m_given;
    std::vector<std::string> m_calls;
};

// Runs the spawn system on a known world: a dweller template carrying the parameter probe, fixed
// seeds for both generators, and empty spawn lists in the global configuration. Each test fills
// those lists through the helpers, spawns, and then reads back the characters, the taken flags on
// the points and what the probe wrote down.
class SpawnInShelterSystem : public spawntest::SpawnComponentsTest
{
protected:
    void SetUp() override
    {
        SpawnComponentsTest::SetUp();
        // Read before the reseeding below, so that TearDown can hand the generator back as it was
        // found.
        ReadRandomMWCSeed(m_mwcZ, m_mwcW);
        SeedRandomMWC(12345u, 67890u);
        SeedRand(3);
        // The configuration is global, so entries from an earlier test would otherwise add points
        // or dwellers to this one.
        ResetShelterSetUp();
        auto made = std::make_unique<DravonItemEntityTemplate>();
        made->SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        made->GetComponents().Add(new ShelterSpawnParameterProbe(Given));
        Enter(made.get(), "ShelterTestDweller");
        // Taken before the move below empties `made`; the object itself stays where it is, so the
        // pointer remains good for telling its characters from others.
        m_dwellerTemplate = made.get();
        Templates.push_back(std::move(made));
    }
    void TearDown() override
    {
        ResetShelterSetUp();
        SeedRandomMWC(m_mwcZ, m_mwcW);
        // Back to the generator's state of a fresh thread.
        SeedRand(1);
        SpawnComponentsTest::TearDown();
    }

    // Empties the lists the spawn system works from, but touches no entity: points and characters
    // already placed stay in the world. A test that calls this midway has to allow for them.
    static void ResetShelterSetUp()
    {
        GetDravonScenariosConfig().m_shelterSpawnPoints.Clear();
        DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
        setup.m_initialDwellerSet.m_dwellerTemplates.Clear();
        setup.m_customDwellerGuids.Clear();
        setup.m_customDwellers.Clear();
        setup.m_initialShelterSetup.m_initialParameters.Clear();
        // This list holds pointers to patterns made with new, unlike the lists of values above,
        // hence Free and not Clear.
        GetDravonCustomContentConfig().m_customDwellerPatterns.Free();
    }

    // Spawn points named `prefix` and a number, on a line 10 apart; the
    // first `taken` of them already taken.
    std::vector<Entity*> Points(int count, int taken = 0, const char* prefix = "Point")
    {
        std::vector<Entity*> points;
        DravonGameEntityTemplate* marker = MakeTemplate(nullptr, "");
        for (int i = 0; i < count; ++i)
        {
            const std::string name = prefix + std::to_string(i);
            // The x coordinate is 10 times the index (0, 10, 20 and so on), which is what
            // StandingOn uses to recognise a point.
            Entity* point = Place(marker, name.c_str(), At(10.0f * static_cast<float>(i), 0.0f, 5.0f), false);
            if (i < taken)
                point->SetFlags(DravonSpawnInShelterSystem::kSpawnPointTakenFlag);
            // The configuration gets only the name, so it must be the very name the entity was
            // placed under.
            GetDravonScenariosConfig().m_shelterSpawnPoints.Add(NameString(name.c_str()));
            points.push_back(point);
        }
        return points;
    }
    // Appends to the set already there; a test that wants a different set must clear the old one
    // first.
    static void InitialDwellers(int count, const char* templateName = "ShelterTestDweller")
    {
        for (int i = 0; i < count; ++i)
            GetDravonGlobalState().GetGameSetup().m_initialDwellerSet.m_dwellerTemplates.Add(
                NameString(templateName));
    }
    // Entries keep the order of the calls, and the test of initial parameters relies on that
    // order.
    static void InitialParameter(const char* name, i32 level)
    {
        DravonInitialCharacterParameterEntry entry;
        entry.m_parameterName = NameString(name);
        entry.m_parameterLevel = level;
        GetDravonGlobalState().GetGameSetup().m_initialShelterSetup.m_initialParameters.Add(entry);
    }

    // The live characters made from the dweller template, in the scene's
    // order (spawn order).
    std::vector<DravonGameEntity*> Characters() const { return EntitiesOf(m_dwellerTemplate); }
    // Which point each character stands on (-1: none).
    static std::vector<int> StandingOn(const std::vector<DravonGameEntity*>& characters,
                                       const std::vector<Entity*>& points)
    {
        // Compares x exactly and nothing else, so `points` must come from a single Points call:
        // each call starts again at x = 0, and points of two calls would coincide. A character at
        // x = 20 gives 2; one at none of the positions gives -1.
        std::vector<int> on;
        for (const DravonGameEntity* character : characters)
        {
            int found = -1;
            for (size_t i = 0; i < points.size(); ++i)
            {
                if (character->GetGlobalPosition().x == points[i]->GetGlobalPosition().x)
                    found = static_cast<int>(i);
            }
            on.push_back(found);
        }
        return on;
    }

    // Filled by the probe in the order the steps arrive, with the character that received each
    // one.
    ShelterSpawnParameterProbe::Given Given;

private:
    DravonItemEntityTemplate* m_dwellerTemplate = nullptr;
    u32 m_mwcZ = 0;
    u32 m_mwcW = 0;
};

TEST_F(SpawnInShelterSystem, EachDwellerTakesADistinctFreePointUntilOnlyTheLastIsLeft)
{
    struct Case
    {
        const char* label;
        int points;
        int taken;
        int dwellers;
    } cases[] = {{"five points, four dwellers", 5, 0, 4},
                 {"two points, four dwellers", 2, 0, 4},
                 {"three points, one taken before", 3, 1, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ResetShelterSetUp();
        // The label doubles as the name prefix, which keeps this case's points apart from those of
        // earlier cases that are still placed.
        std::vector<Entity*> points = Points(c.points, c.taken, c.label);
        InitialDwellers(c.dwellers);
        // Characters of earlier cases are still in the scene, so the second case starts from the
        // first one's four. Only the growth is checked.
        const size_t before = Characters().size();

        DravonSpawnInShelterSystem spawns;
        spawns.SpawnAll();

        std::vector<DravonGameEntity*> characters = Characters();
        ASSERT_EQ(characters.size(), before + static_cast<size_t>(c.dwellers));
        // Drops the earlier characters from the front; this works because the list is in spawn
        // order.
        characters.erase(characters.begin(), characters.begin() + static_cast<std::ptrdiff_t>(before));
        const std::vector<int> on = StandingOn(characters, points);
        // For the three cases `free` is 5, 2 and 2, and `alone` comes to 4, 1 and 1: nobody shares
        // in the first, three dwellers share in the second and two in the third.
        const int free = c.points - c.taken;
        // While free points are left each dweller stands on its own; once
        // one is left, every further dweller shares it.
        const int alone = c.dwellers < free ? c.dwellers : free - 1;
        std::set<int> distinct;
        for (int i = 0; i < c.dwellers; ++i)
        {
            const int point = on[static_cast<size_t>(i)];
            // The points taken beforehand have the lowest indices, so this rules out both a taken
            // point and the -1 of a dweller standing on none.
            EXPECT_GE(point, c.taken) << "dweller " << i;
            if (i < alone)
                distinct.insert(point);
            else
                EXPECT_EQ(point, on.back()) << "dweller " << i;
        }
        // The set swallows repeats, so a full count means that no two of these dwellers share a
        // point.
        EXPECT_EQ(distinct.size(), static_cast<size_t>(alone));
        if (alone < c.dwellers)
            EXPECT_EQ(distinct.count(on.back()), 0u);
        int taken = 0;
        for (Entity* point : points)
            taken += point->CheckFlag(DravonSpawnInShelterSystem::kSpawnPointTakenFlag) != 0 ? 1 : 0;
        // Sharing flags no further point, so the count stops at the number of points: 4, 2 and 3
        // for the three cases.
        EXPECT_EQ(taken, std::min(c.points, c.taken + c.dwellers));
    }
}

TEST_F(SpawnInShelterSystem, WithoutPointsOrKnownTemplatesNothingIsSpawnedOrTaken)
{
    InitialDwellers(2);
    {
        DravonSpawnInShelterSystem spawns;
        spawns.SpawnAll();
    }
    EXPECT_TRUE(Characters().empty());

    // Without this the two known dwellers from above would be spawned as soon as a point exists.
    GetDravonGlobalState().GetGameSetup().m_initialDwellerSet.m_dwellerTemplates.Clear();
    InitialDwellers(1, "NoSuchTemplate");
    std::vector<Entity*> points = Points(1);
    DravonSpawnInShelterSystem spawns;
    spawns.SpawnAll();
    EXPECT_TRUE(Characters().empty());
    // A template that cannot be found must not use up the point either.
    EXPECT_EQ(points[0]->CheckFlag(DravonSpawnInShelterSystem::kSpawnPointTakenFlag), 0u);
}

TEST_F(SpawnInShelterSystem, ABedriddenCharacterWithoutAFreeBedTakesItsPoint)
{
    std::vector<Entity*> points = Points(3);
    auto made = std::make_unique<DravonItemEntityTemplate>();
    ASSERT_TRUE(XMLDeserializeFromText(
        *made,
        (std::string("<DravonItemEntityTemplate><Properties ClassName=\"DravonGameEntityTemplate\">") +
         "<Prop Name=\"AdditionalTags\"><Entry Tag=\"" + DravonSpawnInShelterSystem::kBedriddenTag +
         "\" /></Prop></Properties></DravonItemEntityTemplate>")
            .c_str(),
        "fixture"))
        << Log.All();
    made->SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
    Enter(made.get(), "ShelterTestBedridden");
    DravonItemEntityTemplate* bedridden = made.get();
    Templates.push_back(std::move(made));
    InitialDwellers(1, "ShelterTestBedridden");

    DravonSpawnInShelterSystem spawns;
    spawns.SpawnAll();

    // Characters() would miss this one, as it looks only for the fixture's own dweller template.
    const std::vector<DravonGameEntity*> spawned = EntitiesOf(bedridden);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_TRUE(spawned[0]->HasTag(DravonSpawnInShelterSystem::kBedriddenTag));
    EXPECT_GE(StandingOn(spawned, points)[0], 0);
    int taken = 0;
    for (Entity* point : points)
        taken += point->CheckFlag(DravonSpawnInShelterSystem::kSpawnPointTakenFlag) != 0 ? 1 : 0;
    EXPECT_EQ(taken, 1);
}

TEST_F(SpawnInShelterSystem, CustomCharactersComeFromTheirPatternsAfterTheInitialSet)
{
    std::vector<Entity*> points = Points(4);
    InitialDwellers(1);
    auto* pattern = new DravonCustomDwellerPatternDef();
    // Leaves the pattern with just the part added below; the check for exactly one additional
    // component depends on it.
    pattern->m_components.Free();
    pattern->m_id = NameString("Medic");
    auto* part = new DravonSpawnEntityComponentConfig();
    part->m_templateName = NameString("Bandage");
    pattern->m_components.Add(part);
    GetDravonCustomContentConfig().m_customDwellerPatterns.Add(pattern);

    DravonCustomContentDweller listed;
    listed.m_patternName = NameString("Medic");
    listed.m_templateName = NameString("ShelterTestDweller");
    // Listed by a manager whose configuration names no folders: kept, not
    // written.
    DravonCustomContentManager manager;
    manager.StoreDweller(listed);
    DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
    // The setup refers to this dweller by GUID alone, so its data has to come from the manager
    // passed to SpawnAll.
    setup.m_customDwellerGuids.Add(listed.m_contentGUID);
    SimpleGUID unknown;
    unknown.Generate();
    // This GUID was never stored with the manager, so it must yield no character.
    setup.m_customDwellerGuids.Add(unknown);
    DravonCustomContentDweller own;
    own.m_patternName = NameString("Medic");
    own.m_templateName = NameString("ShelterTestDweller");
    // Stored whole in the setup, so this one needs no lookup by GUID.
    setup.m_customDwellers.Add(own);
    // Without its pattern: no character, no point used.
    DravonCustomContentDweller patternless;
    patternless.m_patternName = NameString("NoSuchPattern");
    patternless.m_templateName = NameString("ShelterTestDweller");
    setup.m_customDwellers.Add(patternless);

    DravonSpawnInShelterSystem spawns;
    spawns.SpawnAll(&manager);

    const std::vector<DravonGameEntity*> characters = Characters();
    // One from the initial set, one listed by GUID and one held in the setup; the unknown GUID and
    // the missing pattern add none.
    ASSERT_EQ(characters.size(), 3u);
    // Only the initial dweller has no pattern parts, so finding it at the front shows that the
    // initial set is spawned first.
    EXPECT_TRUE(characters[0]->GetAdditionalComponents().IsEmpty());
    for (size_t i = 1; i < characters.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& own = characters[i]->GetAdditionalComponents();
        ASSERT_EQ(own.Size(), 1);
        const auto* copy = dynamic_cast<const DravonSpawnEntityComponentConfig*>(own[0]);
        ASSERT_NE(copy, nullptr);
        // The character must hold a copy, not the pattern's own object, which belongs to the
        // global configuration and goes when that is reset.
        EXPECT_NE(copy, part);
        EXPECT_EQ(copy->m_templateName, NameString("Bandage"));
    }
    int taken = 0;
    for (Entity* point : points)
        taken += point->CheckFlag(DravonSpawnInShelterSystem::kSpawnPointTakenFlag) != 0 ? 1 : 0;
    EXPECT_EQ(taken, 3);
}

TEST_F(SpawnInShelterSystem, InitialParametersGoToDistinctCharactersAndTheRestAreDropped)
{
    Points(3);
    InitialDwellers(2);
    InitialParameter("Hungry", 2);
    InitialParameter("Sick", 1);
    InitialParameter("Wounded", 3);

    DravonSpawnInShelterSystem spawns;
    // The two steps are called separately so that Morale can be set between them; the end of the
    // test expects that value as the one at day begin.
    spawns.SpawnInitialDwellerSet();
    const std::vector<DravonGameEntity*> characters = Characters();
    ASSERT_EQ(characters.size(), 2u);
    for (DravonGameEntity* character : characters)
        static_cast<DravonItemEntity*>(character)->SetParameterValue(NameString("Morale"), 0.25f, 1);
    spawns.ApplyInitialParameters();

    // Three parameters meet two characters, so the third, "Wounded", is dropped. The levels asked
    // for do not show here, since the probe notes just one step per parameter.
    ASSERT_EQ(Given.size(), 2u);
    EXPECT_EQ(Given[0].second, "Hungry");
    EXPECT_EQ(Given[1].second, "Sick");
    EXPECT_NE(Given[0].first, Given[1].first);
    // The draw is the shared generator's: the same seed, the same pick.
    SeedRandomMWC(12345u, 67890u);
    // Repeats the first draw after seeding, so the match relies on the pick being the first use of
    // this generator since SetUp. A draw added earlier, for instance while spawning, could shift
    // the result.
    const DravonComponentHost* expectedFirst = characters[RandomMWC() % 2u];
    EXPECT_EQ(Given[0].first, expectedFirst);
    for (DravonGameEntity* character : characters)
    {
        i32 level = 0;
        EXPECT_EQ(
            static_cast<DravonItemEntity*>(character)->GetParameterOnDayBegin(NameString("Morale"), &level),
            0.25f);
        EXPECT_EQ(level, 1);
    }
}
} // namespace
