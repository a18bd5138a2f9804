// Dwellers carried across scenes over the sample dweller and the real entity
// manager: the snapshot with its away flags and the second episode's special
// character, the dwellers re-created at a new shelter's spawn points, the
// group brought to a location's entrance at the end of a game, a dead
// dweller forgotten, and the bad-state test.
#include "core/math/Matrix.h"
#include "core/text/StringReplacement.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/EntityLayerSystem.h"
#include "support/SampleSceneFixture.h"
#include "text/DefaultReplacementContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace campaigndwellerstest
{
// Dwellers are created from a sample template, captured into the global campaign state, taken out
// of the scene and brought back by one of the campaign's calls. Entity pointers do not survive
// that trip, so the tests note the GUIDs first and look the new entities up with Live. The home
// shelter's saved entities, filled by KeepAtHome, are a second input: they supply the away flags
// and decide who may come to an entrance. Positions along x serve as identification, since each
// dweller and marker of a test gets its own.
constexpr const char* kDwellerTemplate = "Characters/DwellerEntity";
constexpr const char* kMarkerTemplate = "HelperObjects/Empty";
// The two layer ids differ on purpose: dwellers are created on the props layer, so finding them on
// the default one later proves that the restoring call moved them.
constexpr u8 kDefaultLayerId = 7;
constexpr u8 kPropsLayerId = 3;

// Answers the simple personal information with a typed name.
class NamedDweller : public DravonComponent
{
public:
    // Keeps the pointer and not the characters, so the name must outlive the component; the tests
    // pass literals.
    explicit NamedDweller(const char* name) : m_name(name) { SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE); }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId != DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
            return;
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        // The name is replaced, not appended to. Only the letters are added here, without a
        // terminating zero.
        info->m_customName.Clear();
        for (const char* c = m_name; *c != '\0'; ++c)
            info->m_customName.Add(static_cast<unichar>(*c));
    }

private:
    const char* m_name;
};

// Adds an empty campaign, two known layers and an empty spawn point list to the sample scene, and
// puts the shared configuration back afterwards.
class CampaignDwellers : public SampleSceneFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the layers below are reached through its entity manager.
        SampleSceneFixture::SetUp();
        campaign.Clear();
        GetDravonScavengeReturnSystem().Clear();
        m_savedSpawnPoints = std::move(GetDravonScenariosConfig().m_shelterSpawnPoints);
        // A moved-from array is not assumed to be empty, so it is cleared explicitly; each test
        // then adds just the spawn points it wants.
        GetDravonScenariosConfig().m_shelterSpawnPoints.Clear();
        // The root layer group's "Default" takes an id of its own, apart
        // from the active layer new entities are put on.
        EntityLayerGroup& root = Manager.GetLayerSystem()->GetRoot();
        EntityLayer* defaultLayer = root.FindLayer("Default");
        ASSERT_NE(defaultLayer, nullptr);
        defaultLayer->SetId(kDefaultLayerId);
        AddLayer(root, "Props", kPropsLayerId);
    }
    void TearDown() override
    {
        GetDravonScenariosConfig().m_shelterSpawnPoints = std::move(m_savedSpawnPoints);
        GetDravonScavengeReturnSystem().Clear();
        // The replacement container is shared by the process, so the name left by the dead dweller
        // test is blanked.
        GetDefaultReplacementContainer().Add("RecentlyDiedDweller", "");
        campaign.Clear();
        SampleSceneFixture::TearDown();
    }

    static void AddLayer(EntityLayerGroup& group, const char* name, u8 id)
    {
        auto* layer = new EntityLayer();
        layer->SetName(name);
        layer->SetId(id);
        group.AddLayer(layer);
    }

    // Returns null after a recorded failure, because a fatal assertion cannot be used in a
    // function with a result. Callers assert on the pointer before they go on.
    DravonGameEntity* NewDweller(float x)
    {
        DravonGameEntity* dweller =
            DravonGameEntity::From(Manager.CreateEntityInGame(kDwellerTemplate, nullptr, Matrix::ONE, 0));
        EXPECT_NE(dweller, nullptr) << m_log.All();
        if (dweller == nullptr)
            return nullptr;
        dweller->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
        dweller->SetLayer(kPropsLayerId);
        m_scene->AddEntity(dweller);
        return dweller;
    }
    // A marker is not added to the scene, only to the entity manager. EmptyScene therefore leaves
    // it standing, and it can serve several restores.
    Entity* NewMarker(const char* name, float x)
    {
        Entity* marker = Manager.CreateEntityInGame(kMarkerTemplate, nullptr, Matrix::ONE, 0);
        EXPECT_NE(marker, nullptr) << m_log.All();
        if (marker == nullptr)
            return nullptr;
        marker->SetName(name);
        marker->SetGlobalPosition(Vector(x, 2.0f, 0.0f, 1.0f));
        return marker;
    }
    // A state of `dweller` in the home shelter's saved entities.
    void KeepAtHome(DravonGameEntity& dweller, u32 flags = 0)
    {
        DravonGameStateEntityState state;
        state.Capture(&dweller);
        // Set after Capture so that the test's flags stand, whatever the capture wrote. Each call
        // appends another state, even for a dweller that already has one.
        state.m_flags = flags;
        campaign.m_homeEntities.AddState(state);
    }
    // The scene's dwellers leave, as when the scene is switched.
    void EmptyScene()
    {
        DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
        // The loop runs over a copy, because every removal changes the scene's own dweller list.
        m_scene->CopyDwellers(dwellers);
        for (const SafePointer<DravonGameEntity>& dweller : dwellers)
            m_scene->RemoveEntityNow(dweller.Get());
        ASSERT_EQ(m_scene->GetDwellerCount(), 0);
    }
    static DravonGameEntity* Live(const SimpleGUID& guid)
    {
        return DravonGameEntity::From(GetEntityManager().FindEntityByGUID(guid));
    }
    // A missing entity gives -1, a place no test uses, so it cannot pass for a real position.
    static float X(const Entity* entity) { return entity != nullptr ? entity->GetGlobalPosition().x : -1.0f; }

    DravonGlobalState& campaign = GetDravonGlobalState();
    DynarraySafe<NameString> m_savedSpawnPoints;
};

TEST_F(CampaignDwellers, TheSnapshotKeepsEveryDwellerWithItsAwayFlagAndTheSpecialCharacterApart)
{
    const struct
    {
        const char* timeline;
        bool apart;
    } cases[] = {{"ZK_Story2", true}, {"ZK_Story1", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.timeline);
        // Both rounds share one fixture, so the snapshot, identities and dwellers of the round
        // before have to go first.
        campaign.Clear();
        EmptyScene();
        campaign.GetGameSetup().SetTimelineName(NameString(c.timeline));
        DravonGameEntity* anna = NewDweller(1.0f);
        DravonGameEntity* torvik = NewDweller(2.0f);
        DravonGameEntity* scout = NewDweller(3.0f);
        ASSERT_TRUE(anna && torvik && scout);
        ASSERT_EQ(m_scene->GetDwellerCount(), 3) << "the sample dweller joins the scene's dwellers";
        // The special character is recognised by this tag together with the timeline; in the
        // second case the tag alone sets nobody apart.
        torvik->AddTag(NameString("Torvik"));
        // Kept in another order than the scene's, scout before Anna. Flags matched by position
        // instead of GUID would mark the wrong dweller as away.
        KeepAtHome(*scout, DravonGameStateEntityState::kFlagAway);
        KeepAtHome(*anna, 0);

        campaign.CaptureDwellers();

        ASSERT_EQ(campaign.m_dwellers.Size(), 3) << "the special character is in the snapshot too";
        EXPECT_EQ(campaign.m_dwellers[0].m_guid, anna->GetGUID());
        EXPECT_EQ(campaign.m_dwellers[1].m_guid, torvik->GetGUID());
        EXPECT_EQ(campaign.m_dwellers[2].m_guid, scout->GetGUID());
        EXPECT_FALSE(campaign.m_dwellers[0].IsAway());
        EXPECT_FALSE(campaign.m_dwellers[1].IsAway()) << "no home state: no flags";
        EXPECT_TRUE(campaign.m_dwellers[2].IsAway()) << "the home state's away flag goes with it";
        EXPECT_FALSE(campaign.m_dwellers[2].m_stateData.IsEmpty());
        std::vector<SimpleGUID> ids;
        for (const DravonDwellerIdPair& pair : campaign.m_dwellerIds)
        {
            ids.push_back(pair.m_entityGUID);
            EXPECT_EQ(pair.m_templateGUID, campaign.m_dwellers[0].m_templateGUID);
        }
        if (c.apart)
        {
            // In the second episode Torvik is missing from the identity list and has a state of
            // his own, though he still appears in the snapshot.
            EXPECT_EQ(ids, (std::vector<SimpleGUID>{anna->GetGUID(), scout->GetGUID()}));
            EXPECT_EQ(campaign.m_zk2TorvikState.m_guid, torvik->GetGUID());
        }
        else
        {
            EXPECT_EQ(ids, (std::vector<SimpleGUID>{anna->GetGUID(), torvik->GetGUID(), scout->GetGUID()}));
            EXPECT_TRUE(campaign.m_zk2TorvikState.m_guid.IsNull());
        }
    }

    // Nobody in the scene: the snapshot empties, the identities stay.
    const i32 ids = campaign.m_dwellerIds.Size();
    EmptyScene();
    campaign.CaptureDwellers();
    EXPECT_TRUE(campaign.m_dwellers.IsEmpty());
    EXPECT_EQ(campaign.m_dwellerIds.Size(), ids);
}

TEST_F(CampaignDwellers, ANewShelterTakesTheDwellersAtItsSpawnPointsOneEachUntilOneIsLeft)
{
    GetDravonScenariosConfig().m_shelterSpawnPoints.Add(NameString("SpawnA"));
    // No marker has this name, so it must be passed over, leaving two usable points for three
    // returning dwellers.
    GetDravonScenariosConfig().m_shelterSpawnPoints.Add(NameString("NoSuchPoint"));
    GetDravonScenariosConfig().m_shelterSpawnPoints.Add(NameString("SpawnB"));
    Entity* pointA = NewMarker("SpawnA", 40.0f);
    Entity* pointB = NewMarker("SpawnB", 50.0f);
    ASSERT_TRUE(pointA && pointB);
    std::vector<DravonGameEntity*> dwellers;
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f})
        dwellers.push_back(NewDweller(x));
    // The flag has to be in the home states before the capture, which copies it into the snapshot.
    KeepAtHome(*dwellers[1], DravonGameStateEntityState::kFlagAway);
    campaign.CaptureDwellers();
    ASSERT_EQ(campaign.m_dwellers.Size(), 4);
    std::vector<SimpleGUID> guids;
    for (const DravonGameEntity* dweller : dwellers)
        guids.push_back(dweller->GetGUID());
    EmptyScene();

    for (unsigned seed : {1u, 2u, 7u, 12345u})
    {
        SCOPED_TRACE(seed);
        // The first draw of the platform's generator picks among both points.
        std::srand(seed);
        // Foretells the first choice: an even draw means the first usable point, an odd one the
        // second. Seeding again afterwards gives RestoreDwellers the same draw, which holds only
        // as long as the choice of a point is its first use of rand.
        const float expectedFirst = std::rand() % 2 == 0 ? X(pointA) : X(pointB);
        std::srand(seed);
        // The snapshot is not used up by a restore, so every seed starts from the same four
        // states.
        campaign.RestoreDwellers();
        ASSERT_EQ(m_scene->GetDwellerCount(), 3) << "the away dweller stays away";
        EXPECT_EQ(Live(guids[1]), nullptr);
        DravonGameEntity* first = Live(guids[0]);
        DravonGameEntity* third = Live(guids[2]);
        DravonGameEntity* fourth = Live(guids[3]);
        ASSERT_TRUE(first && third && fourth);
        const float a = X(pointA);
        const float b = X(pointB);
        EXPECT_EQ(X(first), expectedFirst);
        EXPECT_NE(X(third), X(first)) << "the first two take distinct points";
        EXPECT_TRUE(X(third) == a || X(third) == b);
        // If the first dweller draws SpawnA at 40, the third gets SpawnB at 50 and the fourth
        // shares 50, since the last point is not taken off the list.
        EXPECT_EQ(X(fourth), X(third)) << "the last point left serves the rest";
        for (const DravonGameEntity* dweller : {first, third, fourth})
            EXPECT_EQ(dweller->GetLayer(), kDefaultLayerId);
        EmptyScene();
    }
}

TEST_F(CampaignDwellers, WithoutSpawnPointsTheDwellersStandWhereTheyWereAndAFailedTemplateIsLogged)
{
    DravonGameEntity* first = NewDweller(11.0f);
    DravonGameEntity* second = NewDweller(12.0f);
    ASSERT_TRUE(first && second);
    const SimpleGUID firstGUID = first->GetGUID();
    const SimpleGUID secondGUID = second->GetGUID();
    campaign.CaptureDwellers();
    EmptyScene();
    // The first dweller's template is swapped for an identifier that leads to no entity, so
    // creating it fails while the second stays intact.
    campaign.m_dwellers[0].m_templateGUID.FromString("00000000-0000-4000-8000-00000000DEAD");

    campaign.RestoreDwellers();

    EXPECT_TRUE(m_log.Contains("[RestoreDwellers] CreateEntityInGame failed (idx: 0, template guid "))
        << m_log.All();
    EXPECT_EQ(Live(firstGUID), nullptr);
    ASSERT_NE(Live(secondGUID), nullptr) << "the next dweller still comes";
    // With no spawn points configured, the position comes from the captured state.
    EXPECT_EQ(X(Live(secondGUID)), 12.0f);
    EXPECT_EQ(m_scene->GetDwellerCount(), 1);
}

TEST_F(CampaignDwellers, AtTheEndOfANightTheAbsentDwellersAndTheSpecialCharacterComeToTheEntrance)
{
    DravonGameEntity* scavenger = NewDweller(1.0f);
    DravonGameEntity* anna = NewDweller(2.0f);
    DravonGameEntity* torvik = NewDweller(3.0f);
    DravonGameEntity* unsaved = NewDweller(4.0f);
    ASSERT_TRUE(scavenger && anna && torvik && unsaved);
    torvik->AddTag(NameString("Torvik"));
    campaign.GetGameSetup().SetTimelineName(NameString("ZK_Story2"));
    // The unsaved dweller gets no home state on purpose. It is in the snapshot all the same, so
    // its absence later shows that the home states decide who comes.
    KeepAtHome(*scavenger);
    KeepAtHome(*anna);
    KeepAtHome(*torvik);
    campaign.CaptureDwellers();
    const SimpleGUID annaGUID = anna->GetGUID();
    const SimpleGUID torvikGUID = torvik->GetGUID();
    // At the location only the scavenger is in the scene.
    m_scene->RemoveEntityNow(anna);
    m_scene->RemoveEntityNow(torvik);
    m_scene->RemoveEntityNow(unsaved);
    ASSERT_EQ(m_scene->GetDwellerCount(), 1);

    // Without an entrance nobody comes.
    campaign.BringDwellersToEntrance();
    campaign.BringSpecialCharacterToEntrance();
    // Each of the two calls looks for the entrance itself and logs its own message, hence two.
    EXPECT_EQ(m_log.Count("Cannot find entitiy named 'Entrance'. It's required by the scavenging system"), 2)
        << m_log.All();
    EXPECT_EQ(m_scene->GetDwellerCount(), 1);

    Entity* entrance = NewMarker("Entrance", 60.0f);
    ASSERT_NE(entrance, nullptr);
    campaign.BringDwellersToEntrance();
    // The scavenger was there already and Anna is the only one added, so the count is 2.
    EXPECT_EQ(m_scene->GetDwellerCount(), 2) << "the scavenger is not doubled, the unsaved dweller not made";
    ASSERT_NE(Live(annaGUID), nullptr);
    EXPECT_EQ(X(Live(annaGUID)), 60.0f);
    EXPECT_EQ(Live(annaGUID)->GetLayer(), kDefaultLayerId);
    EXPECT_EQ(Live(torvikGUID), nullptr) << "the special character comes on its own";

    // The timeline is read when the call is made, so switching it back and forth is enough to test
    // both episodes.
    campaign.GetGameSetup().SetTimelineName(NameString("ZK_Story1"));
    campaign.BringSpecialCharacterToEntrance();
    EXPECT_EQ(Live(torvikGUID), nullptr) << "only in the second episode";
    campaign.GetGameSetup().SetTimelineName(NameString("ZK_Story2"));
    campaign.BringSpecialCharacterToEntrance();
    ASSERT_NE(Live(torvikGUID), nullptr);
    EXPECT_EQ(X(Live(torvikGUID)), 60.0f);
    EXPECT_EQ(m_scene->GetDwellerCount(), 3);
}

TEST_F(CampaignDwellers, ADeadDwellerIsNamedAndForgottenByTheScavengersAndTheHomeStates)
{
    DravonGameEntity* dead = NewDweller(1.0f);
    DravonGameEntity* other = NewDweller(2.0f);
    ASSERT_TRUE(dead && other);
    // Two states per dweller, interleaved: removing only the first match would leave one of the
    // dead dweller's behind, and an unordered removal would mix up the other's.
    KeepAtHome(*other);
    KeepAtHome(*dead);
    KeepAtHome(*other, DravonGameStateEntityState::kFlagAway);
    KeepAtHome(*dead, DravonGameStateEntityState::kFlagAway);
    GetDravonScavengeReturnSystem().AddScavenger(other);
    GetDravonScavengeReturnSystem().AddScavenger(dead);
    dead->AddComponent(new NamedDweller("Ilse"));
    other->AddComponent(new NamedDweller("Marek"));

    campaign.ForgetDeadDweller(dead);

    const DynarraySafe<StringReplacementEntry>* entries = GetDefaultReplacementContainer().GetEntries();
    ASSERT_NE(entries, nullptr);
    // The 19 is the length of the key and has to change with it.
    const StringReplacementEntry* died = FindReplacement(*entries, "RecentlyDiedDweller", 19);
    ASSERT_NE(died, nullptr);
    const unichar ilse[] = {'I', 'l', 's', 'e', 0};
    // Four letters and the terminating zero.
    ASSERT_EQ(died->WideValue.Size(), 5);
    EXPECT_TRUE(std::equal(ilse, ilse + 5, died->WideValue.begin()));
    ASSERT_EQ(GetDravonScavengeReturnSystem().GetScavengerCount(), 1);
    EXPECT_TRUE(GetDravonScavengeReturnSystem().IsScavenger(other->GetGUID()));
    // Of the four states the two of the dead dweller are gone; the other's two remain, first the
    // one at home and then the one away.
    ASSERT_EQ(campaign.m_homeEntities.m_entities.Size(), 2);
    EXPECT_EQ(campaign.m_homeEntities.m_entities[0].m_guid, other->GetGUID());
    EXPECT_FALSE(campaign.m_homeEntities.m_entities[0].IsAway()) << "the others keep their order";
    EXPECT_TRUE(campaign.m_homeEntities.m_entities[1].IsAway());
}

TEST_F(CampaignDwellers, ADwellerIsInABadStateWhenOneNeedIsAboveLevelTwo)
{
    DravonGameEntity* dweller = NewDweller(1.0f);
    DravonItemEntity* character = DravonItemEntity::From(dweller);
    ASSERT_NE(character, nullptr);
    const struct
    {
        i32 hungry, tired, wounded, sick;
        bool bad;
    } cases[] = {
        {0, 0, 0, 0, false}, {2, 2, 2, 2, false}, {3, 0, 0, 0, true},
        {0, 3, 0, 0, true},  {0, 0, 4, 0, true},  {0, 0, 0, 3, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hungry << c.tired << c.wounded << c.sick);
        const std::pair<const char*, i32> needs[] = {
            {"Hungry", c.hungry}, {"Tired", c.tired}, {"Wounded", c.wounded}, {"Sick", c.sick}};
        for (const auto& [need, level] : needs)
        {
            // The value is the same 1.0 every time, so only the level can make the difference. All
            // four needs are written in each round, which leaves nothing from the case before.
            character->SetParameterValue(NameString(need), 1.0f, level);
            ASSERT_EQ(character->GetParameterLevel(need), level) << need;
        }
        EXPECT_EQ(DravonGlobalState::IsDwellerInBadState(dweller), c.bad);
    }
    // A null dweller counts as not being in a bad state.
    EXPECT_FALSE(DravonGlobalState::IsDwellerInBadState(nullptr));
}
} // namespace campaigndwellerstest
