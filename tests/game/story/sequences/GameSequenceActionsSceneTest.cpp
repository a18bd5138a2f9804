// The game's sequence actions that work on the running scene: its layers,
// its dwellers and entities found by name, on a small scene of item
// entities over a fresh entity manager.
#include "../../entities/RecordingComponent.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/movement/DravonMoveRequest.h"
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
// Runs single sequence actions against a small live scene, without a sequence or a sequence
// system. Add and AddNamedDweller fill the scene, and Begin creates an action by class name, sets
// its properties from text and starts it. Results are read from the entities, from the global
// state, from the log or from the events that recording components receive.
class SceneActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Begin names the actions only by text, so this call comes before the factory is asked for
        // any of them.
        LinkGameSequenceActions();
        // The layer test counts the pairs recorded in the global state, so leftovers of an earlier
        // test would spoil its numbers.
        GetDravonGlobalState().Clear();
        ASSERT_TRUE(GetEntityManager().Init(Vector(-50.0f, -10.0f, -50.0f, 1.0f),
                                            Vector(50.0f, 10.0f, 50.0f, 1.0f), 10.0f));
        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        // Points at the running scene and is not owned; it is valid until TearDown destroys that
        // scene.
        m_scene = &DravonScene::StartNew(NameString("Shelter"));
    }
    void TearDown() override
    {
        // The scene goes before the manager that holds its entities.
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        GetDravonGlobalState().Clear();
    }
    DravonItemEntity& Add(const char* name, bool dweller)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        // A dweller needs both marks, the group on the entity and the entry in the scene's dweller
        // list below. Other items get group 0 and no entry.
        entity->SetGroup(dweller ? DRAVON_GROUP_DWELLER : 0);
        entity->SetParent(GetEntityManager().GetRootEntity());
        m_scene->AddEntity(entity);
        if (dweller)
            m_scene->AddDweller(entity);
        return *entity;
    }
    void Begin(const char* className, const std::vector<std::pair<const char*, const char*>>& properties)
    {
        // The action lives only until Begin returns, so whatever a test checks afterwards must
        // have been stored elsewhere.
        std::unique_ptr<RTTIPolyBaseClass> object(ClassFactory::Create(className));
        // The cast gives a second view of the same object, and `object` stays its owner. A failed
        // assertion here leaves Begin alone; the calling test carries on.
        auto* action = dynamic_cast<SequenceAction*>(object.get());
        ASSERT_NE(action, nullptr);
        // Properties that are not listed keep their defaults, and several tests leave one out on
        // purpose to check the default.
        for (const auto& [name, value] : properties)
            ASSERT_TRUE(
                action->GetRTTIClass()->SetPropertyFromString(RTTIObjectAddress(action), name, value));
        // There is no sequence to pass, so the tests cover what an action does at its beginning
        // without one.
        action->OnBegin(nullptr, false);
    }

    // A dweller answering to the character name `characterName`, whose
    // walk and speech requests the test keeps.
    DravonItemEntity& AddNamedDweller(const char* entityName, const char* characterName)
    {
        DravonItemEntity& dweller = Add(entityName, true);
        auto* listener = new RecordingComponent(
            m_events, entityName,
            {DRAVON_EVENT_GETPERSONALINFO_SIMPLE, DRAVON_EVENT_GOTOCELL, DRAVON_EVENT_SPEAK});
        const NameString name(characterName);
        // The event id decides which type the payload is cast to. The last branch needs no test of
        // its own because the component is given just three ids. Requests are copied, so they can
        // be examined after the sender's object is gone.
        listener->m_onEvent = [this, name](DravonComponentHost&, i32 eventId, void* payload)
        {
            // The search by character name works through this answer: the action asks a dweller
            // for its personal info and compares the name written here.
            if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
                static_cast<DravonPersonalInfo*>(payload)->m_name = name;
            else if (eventId == DRAVON_EVENT_GOTOCELL)
                m_walks.push_back(*static_cast<DravonMoveRequest*>(payload));
            else
                m_speeches.push_back(*static_cast<DravonSpeechRequest*>(payload));
        };
        dweller.AddComponent(listener);
        return dweller;
    }

    DravonItemEntityTemplate m_itemTemplate;
    DravonScene* m_scene = nullptr;
    std::vector<std::string> m_events;
    std::vector<DravonMoveRequest> m_walks;
    std::vector<DravonSpeechRequest> m_speeches;
};

// Found by character name, not entity name: the walk goes to the target's
// world transform in the chosen mode, the speech is the dweller's own.
TEST_F(SceneActions, ADwellerFoundByCharacterNameWalksAndSpeaks)
{
    AddNamedDweller("Dweller_01", "Names/Tamsin");
    DravonItemEntity& door = Add("CellarDoor", false);
    door.SetLocalPosition(Vector(4.0f, 0.0f, -2.0f, 1.0f));

    LogCapture log;
    // The entity name is given where a character name is expected. The door does exist, so the
    // logged line is about the dweller alone.
    Begin("SequenceActionDwellerGoto", {{"DwellerName", "Dweller_01"}, {"TargetEntityName", "CellarDoor"}});
    EXPECT_EQ(log.Count("[SequenceActionDwellerGoto] Target dweller Dweller_01 not found"), 1);
    // Modes 1 and 2 are passed on as they are, while the unknown 7 falls back to 0.
    const std::vector<std::pair<const char*, i32>> modes = {{"1", 1}, {"2", 2}, {"7", 0}};
    for (const auto& [mode, expected] : modes)
        Begin("SequenceActionDwellerGoto",
              {{"DwellerName", "Names/Tamsin"}, {"TargetEntityName", "CellarDoor"}, {"Move Mode", mode}});
    // Three walks for three modes also shows that the failed search above sent none.
    ASSERT_EQ(m_walks.size(), modes.size());
    for (size_t i = 0; i < modes.size(); ++i)
    {
        EXPECT_EQ(m_walks[i].GoToMode, modes[i].second) << modes[i].first;
        EXPECT_TRUE(m_walks[i].DestinationTransform.Equals(door.GetGlobalLocationMatrix()));
        EXPECT_FALSE(m_walks[i].UseDestinationTransform);
    }

    Begin("SequenceActionDwellerSpeak",
          {{"Dweller name", "Names/Tamsin"}, {"Localized text", "Talk/Cold"}, {"Min visible time", "2"}});
    ASSERT_EQ(m_speeches.size(), 1u);
    ASSERT_EQ(m_speeches[0].Texts.Size(), 1);
    EXPECT_STREQ(m_speeches[0].Texts[0].c_str(), "Talk/Cold");
    EXPECT_EQ(m_speeches[0].Priority, 100000);
    // The dweller is looked up by character name, but the request points at its entity, whose name
    // is a different one.
    EXPECT_STREQ(m_speeches[0].Target.Get()->GetName().c_str(), "Dweller_01");
    EXPECT_FLOAT_EQ(m_speeches[0].MinVisibleTime, 2.0f);
    // The property was left out, so this is the default, not a limit that was asked for.
    EXPECT_FLOAT_EQ(m_speeches[0].MaxVisibleTime, 0.0f);

    // A dweller without a body starts no animation and says nothing of it.
    Begin("SequenceActionStartDwellerAnimation",
          {{"Dweller name", "Names/Tamsin"}, {"Animation name", "Shiver"}});
    EXPECT_EQ(log.Count("SequenceActionStartDwellerAnimation"), 0) << log.All();
}

// Hidden, then shown again: the later pair wins on the group's layers and
// on every layer whose name holds the text; both pairs stay recorded.
TEST_F(SceneActions, LayerPairsAreRecordedAndReappliedInOrder)
{
    EntityLayerSystem* layers = GetEntityManager().GetLayerSystem();
    ASSERT_NE(layers, nullptr);
    // Three layers separate the two ways of matching: "Beams" can be reached only through its
    // group "Attic", "AtticWindow" only through its own name, and "Cellar" through neither.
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
    // "Show" is left out, so this also checks that showing is the default.
    Begin("SequenceActionShowOrHideLayer", {{"Layer Name", "Attic"}});
    EXPECT_TRUE(inGroup->IsVisibleInGame());
    EXPECT_TRUE(byName->IsVisibleInGame());
    // An unnamed pair is recorded but matches nothing.
    Begin("SequenceActionShowOrHideLayer", {{"Show", "0"}});
    EXPECT_TRUE(other->IsVisibleInGame());

    const DynarraySafe<DravonLayerVisibilityData>& pairs = GetDravonGlobalState().m_layerVisibilityData;
    // One entry for each of the three calls: a repeated name adds a new pair and does not replace
    // the earlier one.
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
    // The hat is neither in the dweller group nor in the scene's dweller list, so it can be hidden
    // only by way of its parent.
    auto* hat = new DravonItemEntity();
    hat->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
    hat->SetParent(&wren);
    wren.AddComponent(new RecordingComponent(events, "wren", {DRAVON_EVENT_SHUTUP}));
    // The crate listens for the same event, so the single entry expected below also shows that it
    // was not addressed.
    crate.AddComponent(new RecordingComponent(events, "crate", {DRAVON_EVENT_SHUTUP}));

    Begin("SequenceActionShowOrHideDwellers", {{"Show", "0"}});
    EXPECT_TRUE(wren.IsHidden());
    EXPECT_TRUE(hat->IsHidden());
    EXPECT_FALSE(crate.IsHidden()) << "only dwellers";
    // Without properties the action shows, so the same call undoes the hiding for parent and
    // child.
    Begin("SequenceActionShowOrHideDwellers", {});
    EXPECT_FALSE(wren.IsHidden());
    EXPECT_FALSE(hat->IsHidden());

    Begin("SequenceActionPauseOrResumeDwellersAI", {});
    // Entries read as the component's label, a colon and the event id. Pausing is the default, and
    // it silences the dweller once.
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
    // Copies the request into a local through a reference capture, which holds because Begin
    // delivers the event before it returns.
    listener->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
    { heard = *static_cast<DravonSpeechRequest*>(payload); };
    radio.AddComponent(listener);

    Begin("SequenceActionEntitySpeak", {{"Entity name", "OldRadio"},
                                        {"Localized text", "Talk/Static"},
                                        {"Min visible time", "1.5"},
                                        {"Max visible time", "4"}});
    // Checked first, since `heard` would still hold its default values if no event had arrived.
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(heard.Texts.Size(), 1);
    EXPECT_STREQ(heard.Texts[0].c_str(), "Talk/Static");
    EXPECT_EQ(heard.Priority, 100000);
    // The speaker is its own target, although it is a plain item and no dweller.
    EXPECT_EQ(heard.Target.Get(), &radio);
    EXPECT_FLOAT_EQ(heard.MinVisibleTime, 1.5f);
    EXPECT_FLOAT_EQ(heard.MaxVisibleTime, 4.0f);
    EXPECT_TRUE(heard.Localized);
}

TEST_F(SceneActions, EntitiesOfTheWrongKindAreRefusedWithTheirTexts)
{
    Add("Crate", false);
    // A bare Entity under the root, not added to the scene. The refusals below name its kind and
    // not its absence, so the lookup by name does find it.
    auto* plain = new Entity();
    plain->SetName("Lamp");
    plain->SetParent(GetEntityManager().GetRootEntity());

    LogCapture log;
    // The crate is a game entity, which is still not enough for this action: it wants an effect
    // entity.
    Begin("SequenceActionSfxStart", {{"Target entity name", "Crate"}});
    EXPECT_EQ(log.Count("[SequenceActionSfxStart] Entity with name Crate is not a SFX."), 1) << log.All();
    Begin("SequenceActionEntitySpeak", {{"Entity name", "Lamp"}, {"Localized text", "Talk/Static"}});
    EXPECT_EQ(log.Count("[SequenceActionEntitySpeak] Target entity Lamp must be a game entity"), 1)
        << log.All();
    // The same lamp is refused for another reason, and this text puts the name in quotes while the
    // two above do not.
    Begin("SequenceActionStartMeshAnimation", {{"Mesh entity name", "Lamp"}, {"Animation name", "Swing"}});
    EXPECT_EQ(log.Count("[SequenceActionStartMeshAnimation] Entity with name 'Lamp' is not a mesh entity."),
              1)
        << log.All();
}
} // namespace gamesequenceactionsscenetest
