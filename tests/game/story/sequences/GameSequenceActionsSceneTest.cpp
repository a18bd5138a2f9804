// The game's sequence actions that work on the running scene: its layers,
// its dwellers and entities found by name, on a small scene of item
// entities over a fresh entity manager.
#include "../../entities/RecordingComponent.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/sequences/GameSequenceActions.h"
#include "reflection/ClassFactory.h"
#include "scene/EntityManager.h"
#include "scene/entities/EntityConstants.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerGroup.h"
#include "scene/layers/EntityLayerSystem.h"
#include "sequences/SequenceAction.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gamesequenceactionsscenetest
{
class SceneActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LinkGameSequenceActions();
        GetDravonGlobalState().Clear();
        ASSERT_TRUE(GetEntityManager().Init(Vector(-50.0f, -10.0f, -50.0f, 1.0f), Vector(50.0f, 10.0f, 50.0f, 1.0f),
                                            10.0f));
        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        m_scene = &DravonScene::StartNew(NameString("Shelter"));
    }
    void TearDown() override
    {
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        GetDravonGlobalState().Clear();
    }
    DravonItemEntity& Add(const char* name, bool dweller)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetGroup(dweller ? DRAVON_GROUP_DWELLER : 0);
        entity->SetParent(GetEntityManager().GetRootEntity());
        m_scene->AddEntity(entity);
        if (dweller)
            m_scene->AddDweller(entity);
        return *entity;
    }
    void Begin(const char* className, const std::vector<std::pair<const char*, const char*>>& properties)
    {
        std::unique_ptr<RTTIPolyBaseClass> object(ClassFactory::Create(className));
        auto* action = dynamic_cast<SequenceAction*>(object.get());
        ASSERT_NE(action, nullptr);
        for (const auto& [name, value] : properties)
            ASSERT_TRUE(action->GetRTTIClass()->SetPropertyFromString(RTTIObjectAddress(action), name, value));
        action->OnBegin(nullptr, false);
    }

    DravonItemEntityTemplate m_itemTemplate;
    DravonScene* m_scene = nullptr;
};

// Hidden, then shown again: the later pair wins on the group's layers and
// on every layer whose name holds the text; both pairs stay recorded.
TEST_F(SceneActions, LayerPairsAreRecordedAndReappliedInOrder)
{
    EntityLayerSystem* layers = GetEntityManager().GetLayerSystem();
    ASSERT_NE(layers, nullptr);
    auto* group = new EntityLayerGroup();
    group->SetName("Attic");
    layers->GetRoot().AddChild(group);
    auto* inGroup = new EntityLayer();
    inGroup->SetName("Beams");
    group->AddLayer(inGroup);
    auto* byName = new EntityLayer();
    byName->SetName("AtticWindow");
    layers->GetRoot().AddLayer(byName);
    auto* other = new EntityLayer();
    other->SetName("Cellar");
    layers->GetRoot().AddLayer(other);

    Begin("SequenceActionShowOrHideLayer", {{"Layer Name", "Attic"}, {"Show", "0"}});
    EXPECT_FALSE(inGroup->IsVisibleInGame());
    EXPECT_FALSE(byName->IsVisibleInGame());
    EXPECT_TRUE(other->IsVisibleInGame());
    Begin("SequenceActionShowOrHideLayer", {{"Layer Name", "Attic"}});
    EXPECT_TRUE(inGroup->IsVisibleInGame());
    EXPECT_TRUE(byName->IsVisibleInGame());
    // An unnamed pair is recorded but matches nothing.
    Begin("SequenceActionShowOrHideLayer", {{"Show", "0"}});
    EXPECT_TRUE(other->IsVisibleInGame());

    const DynarraySafe<DravonLayerVisibilityData>& pairs = GetDravonGlobalState().m_layerVisibilityData;
    ASSERT_EQ(pairs.Size(), 3);
    EXPECT_STREQ(pairs[0].m_layerName.c_str(), "Attic");
    EXPECT_FALSE(pairs[0].m_visibility);
    EXPECT_STREQ(pairs[1].m_layerName.c_str(), "Attic");
    EXPECT_TRUE(pairs[1].m_visibility);
    EXPECT_TRUE(pairs[2].m_layerName.IsEmpty());
}

TEST_F(SceneActions, DwellersHideWithTheirChildrenFallSilentAndResume)
{
    std::vector<std::string> events;
    DravonItemEntity& wren = Add("Wren", true);
    DravonItemEntity& crate = Add("Crate", false);
    auto* hat = new DravonItemEntity();
    hat->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
    hat->SetParent(&wren);
    wren.AddComponent(new RecordingComponent(events, "wren", {DRAVON_EVENT_SHUTUP}));
    crate.AddComponent(new RecordingComponent(events, "crate", {DRAVON_EVENT_SHUTUP}));

    Begin("SequenceActionShowOrHideDwellers", {{"Show", "0"}});
    EXPECT_TRUE(wren.IsHidden());
    EXPECT_TRUE(hat->IsHidden());
    EXPECT_FALSE(crate.IsHidden()) << "only dwellers";
    Begin("SequenceActionShowOrHideDwellers", {});
    EXPECT_FALSE(wren.IsHidden());
    EXPECT_FALSE(hat->IsHidden());

    Begin("SequenceActionPauseOrResumeDwellersAI", {});
    EXPECT_EQ(events, std::vector<std::string>{"wren:" + std::to_string(DRAVON_EVENT_SHUTUP)});
    Begin("SequenceActionPauseOrResumeDwellersAI", {{"Pause", "0"}});
    EXPECT_EQ(events.size(), 1u) << "resuming says nothing";
}

TEST_F(SceneActions, AnEntitySpeaksToItselfAboveEverythingWithItsTimes)
{
    std::vector<std::string> events;
    DravonItemEntity& radio = Add("OldRadio", false);
    auto* listener = new RecordingComponent(events, "radio", {DRAVON_EVENT_SPEAK});
    DravonSpeechRequest heard;
    listener->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
    { heard = *static_cast<DravonSpeechRequest*>(payload); };
    radio.AddComponent(listener);

    Begin("SequenceActionEntitySpeak", {{"Entity name", "OldRadio"},
                                        {"Localized text", "Talk/Static"},
                                        {"Min visible time", "1.5"},
                                        {"Max visible time", "4"}});
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(heard.Texts.Size(), 1);
    EXPECT_STREQ(heard.Texts[0].c_str(), "Talk/Static");
    EXPECT_EQ(heard.Priority, 100000);
    EXPECT_EQ(heard.Target.Get(), &radio);
    EXPECT_FLOAT_EQ(heard.MinVisibleTime, 1.5f);
    EXPECT_FLOAT_EQ(heard.MaxVisibleTime, 4.0f);
    EXPECT_TRUE(heard.Localized);
}

TEST_F(SceneActions, EntitiesOfTheWrongKindAreRefusedWithTheirTexts)
{
    Add("Crate", false);
    auto* plain = new Entity();
    plain->SetName("Lamp");
    plain->SetParent(GetEntityManager().GetRootEntity());

    LogCapture log;
    Begin("SequenceActionSfxStart", {{"Target entity name", "Crate"}});
    EXPECT_EQ(log.Count("[SequenceActionSfxStart] Entity with name Crate is not a SFX."), 1) << log.All();
    Begin("SequenceActionEntitySpeak", {{"Entity name", "Lamp"}, {"Localized text", "Talk/Static"}});
    EXPECT_EQ(log.Count("[SequenceActionEntitySpeak] Target entity Lamp must be a game entity"), 1) << log.All();
    Begin("SequenceActionStartMeshAnimation", {{"Mesh entity name", "Lamp"}, {"Animation name", "Swing"}});
    EXPECT_EQ(log.Count("[SequenceActionStartMeshAnimation] Entity with name 'Lamp' is not a mesh entity."), 1)
        << log.All();
}
} // namespace gamesequenceactionsscenetest
