// A location's characters at its set-up: spawned at spawn points of their
// groups on the first visit, re-placed on later ones, the editor's template
// characters removed every time, and the killed ones gone for good once the
// scavenger leaves.
#include "SceneSetUpFixture.h"

#include "game/entities/components/DravonRemoveAfterUseComponent.h"

#include <set>

namespace scenesetuptest
{
namespace
{
TEST_F(SceneSetUpTest, TwoCharactersOfOneGroupTakeDistinctSpawnPointsAndTheThirdIsDestroyed)
{
    const SafePointer<Entity> points[] = {SafePointer<Entity>(AddSpawnPoint("LoftA", "Loft", 10.0f)),
                                          SafePointer<Entity>(AddSpawnPoint("LoftB", "Loft", 20.0f)),
                                          SafePointer<Entity>(AddSpawnPoint("LoftC", "Loft", 30.0f))};
    const SafePointer<Entity> bandit(AddTemplateCharacter("Bandit"));
    const SafePointer<Entity> thug(AddTemplateCharacter("Thug"));
    AddSpawnEntry("Loft", "Bandit");
    AddSpawnEntry("Loft", "Thug");

    Scene->SetUpScene(true);

    EXPECT_TRUE(bandit.IsNull()) << "the template characters leave the scene";
    EXPECT_TRUE(thug.IsNull());
    std::set<float> taken;
    for (i32 i = 0; i < 2; ++i)
    {
        const DravonCharacterSpawnEntry& entry = State().m_characterSpawns[i];
        Entity* spawned = Manager.FindEntityByName(entry.m_characterEntityName.c_str());
        ASSERT_NE(spawned, nullptr) << entry.m_characterEntityName.c_str();
        EXPECT_EQ(spawned->GetGUID(), entry.m_entityGUID) << "the entry keeps the spawned character's GUID";
        EXPECT_EQ(spawned->GetLayer(), kPlainLayerId) << "it stands on its spawn point's layer";
        taken.insert(X(spawned));
    }
    EXPECT_EQ(taken.size(), 2u);
    for (float x : taken)
        EXPECT_TRUE(x == 10.0f || x == 20.0f || x == 30.0f) << x;
    for (const SafePointer<Entity>& point : points)
        EXPECT_TRUE(point.IsNull()) << "every spawn point is gone after the set-up";
    EXPECT_EQ(Scene->GetSpawnPoints().Size(), 0);
    EXPECT_TRUE(State().m_visited);
    EXPECT_FALSE(Log.Contains("is EMPTY!")) << Log.All();
}

TEST_F(SceneSetUpTest, ASpawnPointReservedForACharacterTakesItOverItsGroup)
{
    AddSpawnPoint("LoftA", "Loft", 10.0f);
    AddSpawnPoint("Bunk", "", 40.0f, {"Bandit"});
    AddSpawnPoint("LoftB", "Loft", 20.0f);
    AddTemplateCharacter("Bandit");
    AddSpawnEntry("Loft", "Bandit");

    Scene->SetUpScene(true);

    Entity* bandit = Manager.FindEntityByName("Bandit");
    ASSERT_NE(bandit, nullptr);
    EXPECT_EQ(X(bandit), 40.0f);
}

TEST_F(SceneSetUpTest, AnEmptyGroupOrAMissingTemplateSpawnsNothing)
{
    AddSpawnPoint("LoftA", "Loft", 10.0f);
    const SafePointer<Entity> bandit(AddTemplateCharacter("Bandit"));
    AddSpawnEntry("Cellar", "Bandit");
    AddSpawnEntry("Loft", "Nobody");
    const i32 entitiesBefore = Scene->GetGameEntities().Size();

    Scene->SetUpLocation();

    EXPECT_EQ(Log.Count("Spawn point group [Cellar] is EMPTY!"), 1) << Log.All();
    for (const DravonCharacterSpawnEntry& entry : State().m_characterSpawns)
        EXPECT_TRUE(entry.m_entityGUID.IsNull()) << entry.m_characterEntityName.c_str();
    EXPECT_TRUE(bandit.IsNull()) << "the template goes all the same";
    EXPECT_EQ(Manager.FindEntityByName("Bandit"), nullptr);
    // The template and the spawn point went; nothing came.
    EXPECT_EQ(Scene->GetGameEntities().Size(), entitiesBefore - 2);
}

// An entry spawned before gives its GUID to the new clone, unless another
// entity holds that GUID already.
TEST_F(SceneSetUpTest, ASpawnedCharacterKeepsItsGUIDUnlessAnotherEntityHoldsIt)
{
    DravonGameEntity* bystander = Place(CharacterTemplate, "Bystander", At(0.0f, 0.0f, 0.0f));
    ASSERT_NE(bystander, nullptr);
    SimpleGUID kept;
    kept.Generate();
    struct Case
    {
        const char* label;
        SimpleGUID given;
        bool keepsGiven;
    };
    const Case cases[] = {{"a free GUID", kept, true}, {"a GUID in use", bystander->GetGUID(), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        AddSpawnPoint("LoftA", "Loft", 10.0f);
        AddTemplateCharacter("Bandit");
        DravonCharacterSpawnEntry entry;
        entry.m_spawnerGroupName.Set("Loft");
        entry.m_characterEntityName.Set("Bandit");
        entry.m_entityGUID = c.given;
        const i32 before = Scene->GetGameEntities().Size();

        Scene->SpawnCharacter(entry);

        ASSERT_EQ(Scene->GetGameEntities().Size(), before) << "one clone came, one spawn point went";
        Entity* clone = Manager.FindEntityByGUID(entry.m_entityGUID);
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone, bystander);
        EXPECT_EQ(X(clone), 10.0f);
        EXPECT_EQ(entry.m_entityGUID == c.given, c.keepsGiven);
        EXPECT_EQ(Manager.FindEntityByGUID(bystander->GetGUID()), bystander);
        // The next case starts without this case's characters.
        for (DravonGameEntity* made : EntitiesOf(CharacterTemplate))
        {
            if (made != bystander)
                Scene->RemoveEntityNow(made);
        }
    }
    EXPECT_EQ(Log.Count("keeps a new GUID"), 1) << Log.All();
}

// The clone takes the saved states of the template's components, position
// by position; a template with an inventory puts its equipped pieces away
// before it is cloned.
TEST_F(SceneSetUpTest, TheCloneTakesTheTemplatesComponentStatesAndNothingEquipped)
{
    DravonGameEntityTemplate* searched =
        MakeTemplate(nullptr, ConfigEntry("DravonRemoveAfterUseComponentConfig", ""));
    DravonGameEntity* looter = Place(searched, "Looter", At(-50.0f, 0.0f, 0.0f));
    ASSERT_NE(looter, nullptr);
    auto* state = dynamic_cast<DravonRemoveAfterUseComponent*>(looter->GetComponents()[0]);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->HasSavedState());
    state->m_isScavenged = true;

    DravonItemElementConfig rifle;
    rifle.m_name.Set("Rifle");
    rifle.m_slot = 1;
    GetDravonItemConfig().GetEntries().Add(rifle);
    DravonItemEntity* rifleman = AddContainer("Rifleman", "Rifle", 1);
    ASSERT_TRUE(rifleman->EquipItem(NameString("Rifle")));
    ASSERT_TRUE(rifleman->IsEquipped(NameString("Rifle")));

    for (const char* name : {"Looter", "Rifleman"})
    {
        AddSpawnPoint("LoftA", "Loft", 10.0f);
        DravonCharacterSpawnEntry entry;
        entry.m_spawnerGroupName.Set("Loft");
        entry.m_characterEntityName.Set(name);
        Scene->SpawnCharacter(entry);
        ASSERT_NE(Manager.FindEntityByGUID(entry.m_entityGUID), nullptr) << name;
    }

    ASSERT_EQ(EntitiesOf(searched).size(), 2u);
    DravonGameEntity* clone = EntitiesOf(searched).back();
    ASSERT_NE(clone, looter);
    auto* copied = dynamic_cast<DravonRemoveAfterUseComponent*>(clone->GetComponents()[0]);
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->m_isScavenged);
    EXPECT_FALSE(rifleman->IsEquipped(NameString("Rifle")));
}

TEST_F(SceneSetUpTest, TemplateCharactersAreRemovedOnEveryVisitAndOtherLayersStay)
{
    State().m_visited = true;
    const SafePointer<Entity> bandit(AddTemplateCharacter("Bandit"));
    DravonGameEntity* crate = Place(CharacterTemplate, "Crate", At(5.0f, 0.0f, 0.0f));
    ASSERT_NE(crate, nullptr);
    crate->SetLayer(kPlainLayerId);
    const SafePointer<Entity> keep(crate);

    Scene->SetUpScene(false);

    EXPECT_TRUE(bandit.IsNull());
    EXPECT_FALSE(keep.IsNull());

    // A location that names no such layer keeps its characters.
    const SafePointer<Entity> thug(AddTemplateCharacter("Thug"));
    State().m_config.m_charactersLayer.Set("NoSuchLayer");
    Scene->SetUpLocation();
    EXPECT_FALSE(thug.IsNull());
}

// A later visit: the characters kept from the last one (those placed at
// spawn points) move to a spawn point answering their spawn entry, which
// then serves nobody else.
TEST_F(SceneSetUpTest, ALaterVisitReplacesSpawnPointCharactersAtTheirGroup)
{
    State().m_visited = true;
    AddSpawnEntry("Yard", "Guard");
    DravonGameEntity* guard = Place(CharacterTemplate, "Guard", At(-5.0f, 0.0f, 0.0f), false);
    DravonGameEntity* stray = Place(CharacterTemplate, "Stray", At(-7.0f, 0.0f, 0.0f), false);
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(stray, nullptr);
    for (DravonGameEntity* character : {guard, stray})
    {
        ASSERT_TRUE(character->SetPropertyFromString("Use spawn points", "1"));
        Scene->AddEntity(character);
    }
    const SafePointer<Entity> yard(AddSpawnPoint("YardA", "Yard", 25.0f));
    AddSpawnPoint("LoftA", "Loft", 35.0f);

    Scene->SetUpScene(false);

    EXPECT_EQ(X(guard), 25.0f);
    EXPECT_EQ(X(stray), -7.0f) << "no entry, no reserved point: it stays";
    EXPECT_EQ(Log.Count("Entity has no associated spawn points"), 1) << Log.All();
    EXPECT_TRUE(yard.IsNull());
    EXPECT_EQ(Scene->GetSpawnPoints().Size(), 0);
}

// Leaving: a character killed during the visit, or missing, leaves the
// spawns (order kept) and is not spawned on the next visit.
TEST_F(SceneSetUpTest, AKilledCharacterIsGoneFromTheSpawnsAndIsNotSpawnedAgain)
{
    for (const char* point : {"LoftA", "LoftB", "LoftC"})
        AddSpawnPoint(point, "Loft", 10.0f);
    for (const char* name : {"Bandit", "Thug", "Scout"})
    {
        AddTemplateCharacter(name);
        AddSpawnEntry("Loft", name);
    }
    Scene->SetUpScene(true);
    auto* thug = DravonGameEntity::From(Manager.FindEntityByName("Thug"));
    ASSERT_NE(thug, nullptr);
    thug->SilentDie();
    Scene->RemoveEntityNow(Manager.FindEntityByName("Scout"));

    Scene->SaveLocationOnLeave(State());

    ASSERT_EQ(State().m_characterSpawns.Size(), 1);
    EXPECT_EQ(State().m_characterSpawns[0].m_characterEntityName, NameString("Bandit"));

    // The next visit brings the scene back from its file: only the bandit
    // is spawned again (a first set-up of a fresh state spawns its entries).
    Manager.Close();
    ASSERT_TRUE(Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f), Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
    BuildLayers();
    DravonLocationStateInfo kept = State();
    GetDravonGlobalState().m_locationStates.Free();
    Scene = &DravonScene::StartNew(NameString(kLocation));
    GetDravonGlobalState().m_locationStates.Add(kept);
    State().m_visited = false;
    AddSpawnPoint("LoftA", "Loft", 10.0f);
    for (const char* name : {"Bandit", "Thug", "Scout"})
        AddTemplateCharacter(name);
    Scene->SetUpLocation();
    EXPECT_NE(Manager.FindEntityByName("Bandit"), nullptr);
    EXPECT_EQ(Manager.FindEntityByName("Thug"), nullptr);
    EXPECT_EQ(Manager.FindEntityByName("Scout"), nullptr);
}
} // namespace
} // namespace scenesetuptest
