// What the scene answers about its people, items and time: adults, kids,
// enemies and the dead; names; the second episode's rule; beds and
// climbable items; the hour; and its table of scene variables.
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace scenequeriestest
{
NameString N(const char* text)
{
    return NameString(text);
}

// Answers the personal-information event with a name key.
class NameGiver : public DravonComponent
{
public:
    explicit NameGiver(const char* name) : m_name(name) { SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE); }
    // The payload is cast without looking at the event id, which works because the constructor
    // subscribes to a single event. A second subscription would need a branch here.
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
    }

private:
    NameString m_name;
};

class DravonSceneQueries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        // The fixture makes and owns its scene itself, so a scene left running by an earlier test
        // is removed first.
        DravonScene::DestroyRunning();
        // Both templates carry the item-entity type and differ only in the climbable flag, so the
        // ladder and the crate below differ in nothing else that a template decides.
        ItemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        ClimbableTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        ClimbableTemplate.m_climbable = true;
        Scene = std::make_unique<DravonScene>();
        m_hours[0] = GetDravonMainParams().m_dayBeginHour;
        m_hours[1] = GetDravonMainParams().m_dayEndHour;
        m_dayLength = GetDravonMainParams().m_dayDurationInSeconds;
    }
    void TearDown() override
    {
        // The scene goes while the manager and its entities still exist; the program-wide state is
        // cleared after both.
        Scene.reset();
        Manager.Close();
        // Without this the second episode's timeline name or the winter flag would carry over, and
        // the next test's answers about living dwellers would change.
        GetDravonGlobalState().Clear();
        GetDravonScavengeReturnSystem().Clear();
        GetDravonMainParams().m_dayBeginHour = m_hours[0];
        GetDravonMainParams().m_dayEndHour = m_hours[1];
        GetDravonMainParams().m_dayDurationInSeconds = m_dayLength;
    }

    // An item entity of `itemTemplate` (the plain one by default) named
    // `name`, whose personal information carries that name, at (x, 0, z).
    DravonItemEntity* Add(const char* name, u32 groups, float x = 0.0f, float z = 0.0f,
                          DravonItemEntityTemplate* itemTemplate = nullptr)
    {
        // The entity is only placed below the manager's root. Whether the scene hears of it, and
        // in which of its lists, is left to the test, and several tests rely on that difference.
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(itemTemplate != nullptr ? itemTemplate : &ItemTemplate,
                                 CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetGroup(groups);
        entity->SetParent(Manager.GetRootEntity());
        entity->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
        entity->AddComponent(new NameGiver(name));
        return entity;
    }
    // Enters the dweller in the scene's entity list and in its dweller list. The order of calls
    // sets the index: the first dweller is 0, the second 1.
    DravonItemEntity* AddDweller(const char* name, const char* tag = nullptr)
    {
        DravonItemEntity* dweller = Add(name, DRAVON_GROUP_DWELLER);
        if (tag != nullptr)
            dweller->AddTag(N(tag));
        Scene->AddEntity(dweller);
        Scene->AddDweller(dweller);
        return dweller;
    }

    EntityManager& Manager = GetEntityManager();
    // Entities refer to these templates, so they must outlive them: the manager is closed in
    // TearDown, before the fixture's members are destroyed.
    DravonItemEntityTemplate ItemTemplate;
    DravonItemEntityTemplate ClimbableTemplate;
    std::unique_ptr<DravonScene> Scene;
    u32 m_hours[2] = {0, 0};
    float m_dayLength = 0.0f;
};

TEST_F(DravonSceneQueries, AdultsKidsEnemiesAndTheDeadAreCountedAndFoundByName)
{
    DravonItemEntity* mara = AddDweller("Mara");
    DravonItemEntity* ivo = AddDweller("Ivo");
    DravonItemEntity* pip = AddDweller("Pip", "Kid");
    // The raider joins the entity list only, which is why it is found as a character but neither
    // by dweller name nor by dweller index.
    DravonItemEntity* raider = Add("Raider", DRAVON_GROUP_ENEMY);
    Scene->AddEntity(raider);
    // A character outside the enemy group is no enemy character.
    DravonItemEntity* stray = Add("Stray", DRAVON_GROUP_DWELLER);
    Scene->AddEntity(stray);

    // Three dwellers are listed, but the one tagged "Kid" is not an adult.
    EXPECT_EQ(Scene->GetAliveAdultDwellerCount(), 2);
    EXPECT_EQ(Scene->GetAliveChild(), pip);
    EXPECT_TRUE(Scene->IsAnyChildAlive());
    EXPECT_TRUE(Scene->IsAnyDwellerAlive());
    EXPECT_EQ(Scene->GetDwellerByName(N("Ivo")), ivo);
    EXPECT_EQ(Scene->GetDwellerByName(N("Raider")), nullptr) << "no dweller";
    EXPECT_EQ(Scene->GetDwellerByName(N("Nobody")), nullptr);
    EXPECT_EQ(Scene->GetCharacterByName(N("Raider")), raider);
    EXPECT_EQ(Scene->GetCharacterByName(N("Mara")), nullptr) << "no enemy";
    EXPECT_EQ(Scene->GetCharacterByName(N("Stray")), nullptr);
    EXPECT_EQ(Scene->GetDwellerByTag(N("Kid")), pip);
    EXPECT_EQ(Scene->GetDwellerIndex(ivo), 1);
    EXPECT_EQ(Scene->GetDwellerIndex(raider), -1);

    // The dead keep their slots in the list. Only the counts and the queries for the living leave
    // them out, so two adults become one.
    mara->Die(N("Cold"), 0, false, 0.0f);
    pip->Die(N("Cold"), 0, false, 0.0f);
    EXPECT_EQ(Scene->GetAliveAdultDwellerCount(), 1);
    EXPECT_EQ(Scene->GetAliveChild(), nullptr);
    EXPECT_FALSE(Scene->IsAnyChildAlive());
    EXPECT_EQ(Scene->GetDwellerByName(N("Mara")), mara) << "the name of the dead still answers";
    // Ivo is the last one living here. The sickness tag then takes him out of this count while he
    // is still alive.
    EXPECT_EQ(Scene->CountStoryHealthyDwellers(), 1);
    ivo->AddTag(N(DravonScene::kStorySicknessTag));
    EXPECT_EQ(Scene->CountStoryHealthyDwellers(), 0);
    ivo->Die(N("Cold"), 0, false, 0.0f);
    EXPECT_FALSE(Scene->IsAnyDwellerAlive());

    // A slot whose dweller was destroyed reads null.
    Manager.DestroyEntity(ivo);
    // Slot 1 was Ivo's and stays in the list, while index 3 lies just past the three dwellers.
    // Both answer null, so a caller cannot tell them apart.
    EXPECT_EQ(Scene->GetDweller(1), nullptr);
    EXPECT_EQ(Scene->GetDweller(3), nullptr);
}

TEST_F(DravonSceneQueries, InTheSecondEpisodeItsStoryCharacterAloneKeepsNobodyAliveUnlessAScavengerIsAway)
{
    AddDweller("Lead", DravonScene::kStoryTwoCharacterTag);
    EXPECT_TRUE(Scene->IsAnyDwellerAlive()) << "outside the episode she counts";
    // From here the timeline name alone changes the answer: the same living dweller no longer
    // counts.
    GetDravonGlobalState().GetGameSetup().SetTimelineName(N("ZK_Story2"));
    EXPECT_FALSE(Scene->IsAnyDwellerAlive());
    // Made with Add, so the scene does not list this one; the scavenge return system alone knows
    // of it.
    DravonItemEntity* away = Add("Away", DRAVON_GROUP_DWELLER);
    GetDravonScavengeReturnSystem().AddScavenger(away);
    EXPECT_TRUE(Scene->IsAnyDwellerAlive());
    // Emptied again so that the next answer can rest on the helper only.
    GetDravonScavengeReturnSystem().Clear();
    AddDweller("Helper");
    EXPECT_TRUE(Scene->IsAnyDwellerAlive()) << "another dweller counts as ever";
}

TEST_F(DravonSceneQueries, DefectsHomeAndClimbableItemsAtAStrictDistance)
{
    DravonItemEntity* mara = AddDweller("Mara");
    EXPECT_FALSE(Scene->IsAnyDwellerDefective());
    mara->AddTag(N("Defective"));
    EXPECT_TRUE(Scene->IsAnyDwellerDefective());

    EXPECT_EQ(Scene->GetHomeEntity(), nullptr);
    // Home is never handed to the scene, yet it is found as soon as it exists, and the earlier
    // null answer was not kept.
    DravonItemEntity* home = Add("Home", 0);
    EXPECT_EQ(Scene->GetHomeEntity(), home);

    DravonItemEntity* ladder = Add("Ladder", 0, 5.0f, 4.0f, &ClimbableTemplate);
    DravonItemEntity* crate = Add("Crate", 0, 20.0f, 0.0f);
    Scene->AddItemEntity(ladder);
    Scene->AddItemEntity(crate);
    // The ladder stands at (5, 4). From (5.5, 4.5) it is about 0.71 away, inside the limit of 1.
    EXPECT_TRUE(Scene->IsThereAClimableItemNextTo(5.5f, 4.5f));
    EXPECT_FALSE(Scene->IsThereAClimableItemNextTo(6.0f, 4.0f)) << "exactly 1 away is not next to";
    // Distance 0 would be near enough, so only the template's flag can refuse the crate.
    EXPECT_FALSE(Scene->IsThereAClimableItemNextTo(20.0f, 0.0f)) << "the crate is not climbable";
    EXPECT_EQ(Scene->CountItemsOfTemplate("NoSuchTemplate"), 0);

    ladder->AddTag(N("Rope"));
    EXPECT_EQ(Scene->GetAnyItemWithTag(N("Rope")), ladder);
    EXPECT_EQ(Scene->GetAnyItemWithTag(N("Chain")), nullptr);
}

TEST_F(DravonSceneQueries, TheHourFollowsTheDaysProgressAndTheMainParametersHours)
{
    DravonMainParams& params = GetDravonMainParams();
    params.m_dayBeginHour = 6;
    params.m_dayEndHour = 22;
    params.m_dayDurationInSeconds = 800.0f;
    EXPECT_FLOAT_EQ(Scene->GetCurrentHour(), 6.0f) << "the day's progress is still 0";
    GetDravonCurrentDateTime().m_progress = 0.25f;
    EXPECT_FLOAT_EQ(Scene->GetDayProgress(), 0.25f) << "the calendar's progress";
    // A quarter of the 16 hours from 6 to 22 is 4, and 6 + 4 = 10.
    EXPECT_FLOAT_EQ(Scene->GetCurrentHour(), 10.0f);
    GetDravonCurrentDateTime().m_progress = 0.0f;
    // 800 seconds spread over 16 hours make 50 each.
    EXPECT_FLOAT_EQ(Scene->GetHourDurationInSeconds(), 50.0f);
    // Begin and end now coincide, so the division by the number of hours has to be avoided; the
    // answer is 0 instead.
    params.m_dayEndHour = 6;
    EXPECT_FLOAT_EQ(Scene->GetHourDurationInSeconds(), 0.0f) << "a day of no hours";
    // The new day must show both in the scene and in the program's current day.
    Scene->AdvanceCharactersToDay(4);
    EXPECT_EQ(Scene->GetCurrentDay(), 4u);
    EXPECT_EQ(GetDravonCurrentDay(), 4u);
    EXPECT_FALSE(Scene->IsWinterEffects());
    GetDravonGlobalState().SetWinterEffects(true);
    EXPECT_TRUE(Scene->IsWinterEffects());
    EXPECT_EQ(Scene->GetLocationState(), nullptr);
}

TEST_F(DravonSceneQueries, VariablesAreReplacedAndTheLastPairFillsARemovedOnesPlace)
{
    Scene->SetSceneVariable(N("Door"), N("Open"));
    Scene->SetSceneVariable(N("Radio"), N("Off"));
    Scene->SetSceneVariable(N("Light"), N("Dim"));
    // Setting a name that is already present changes its value in place, so the table stays at
    // three pairs.
    Scene->SetSceneVariable(N("Radio"), N("On"));
    ASSERT_EQ(Scene->GetVariables().Size(), 3);
    EXPECT_EQ(Scene->GetSceneVariable(N("Radio")), N("On"));

    // Door held slot 0 of Door, Radio, Light. Light moves from the end into that slot, giving
    // Light, Radio, so neither order nor index survives a removal.
    Scene->RemoveSceneVariable(N("Door"));
    ASSERT_EQ(Scene->GetVariables().Size(), 2);
    EXPECT_EQ(Scene->GetVariables()[0].name, N("Light"));
    EXPECT_EQ(Scene->GetVariables()[1].name, N("Radio"));
    // Removing an unknown name changes nothing: the size goes from 2 to 1 through Radio alone.
    Scene->RemoveSceneVariable(N("Nothing"));
    Scene->RemoveSceneVariable(N("Radio"));
    ASSERT_EQ(Scene->GetVariables().Size(), 1);
    // A variable that is not there reads as a default NameString, without an error.
    EXPECT_EQ(Scene->GetSceneVariable(N("Radio")), NameString());

    Scene->AddSceneSetupLayerGroup(N("Props_A"));
    Scene->SetSceneSetupParentGroupName(N("Props"));
    ASSERT_EQ(Scene->GetSetupLayerGroups().Size(), 1);
    EXPECT_EQ(Scene->GetSetupParentGroupName(), N("Props"));
}
} // namespace scenequeriestest
