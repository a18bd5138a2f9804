// An item entity's set-up, its hit-point broadcast and its tags, through the
// real script host, entity manager, template directory and running scene:
// what a first set-up writes and what a loaded entity keeps, the scripted
// action tree, the auto-equip component of characters, and the scene's
// lists.
#include "ai/TestActions.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "ai/trees/BehaviourTreeTemplate.h"
#include "core/math/BoundingBox4.h"
#include "core/random/Rand.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/config/DravonShelterItemParameterModifier.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/RecordingComponent.h"
#include "game/entities/components/DravonAutoEquipComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/RecordingParameterComponent.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DiaryTestEntries.h"
#include "reflection/xml/XMLObjectText.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace itemlifecycletest
{
NameString N(const char* text)
{
    return NameString(text);
}

// An action class that writes every tag change it hears into "tagCalls",
// and an item script class and that action class writing their day and
// story hooks into "storyCalls".
constexpr const char* kTagListenerScript = R"(
tagCalls = {}
function TagListener:OnTagChange(tag, removed)
  tagCalls[#tagCalls + 1] = tostring(tag) .. ' ' .. tostring(removed)
end
storyCalls = {}
local function story(who, ...)
  local parts = {who}
  for i = 1, select('#', ...) do parts[#parts + 1] = '[' .. tostring((select(i, ...))) .. ']' end
  storyCalls[#storyCalls + 1] = table.concat(parts, ' ')
end
function StoryNote:OnEvent(...) story('note OnEvent', ...) end
function StoryNote:OnAfterDayBegin() story('note OnAfterDayBegin') end
function TagListener:OnEvent(...) story('action OnEvent', ...) end
function TagListener:OnAfterDayBegin() story('action OnAfterDayBegin') end
)";

// One tree "Main" that runs forever.
constexpr const char* kSmartTreesXML =
    "<BehaviourTreeTemplate><Properties ClassName=\"BehaviourTreeTemplate\"><Prop Name=\"Trees\">"
    "<Entry><Properties ClassName=\"BehaviourTree\"><Prop Name=\"Tree Name\" Value=\"Main\"/>"
    "<Prop Name=\"Root\" Class=\"BTTaskTestAction\"><Properties ClassName=\"BTTaskTestAction\">"
    "<Prop Name=\"Statuses\" Value=\"2\"/></Properties><Properties ClassName=\"BehaviourNode\">"
    "<Prop Name=\"Name\" Value=\"Main\"/></Properties></Prop></Properties></Entry>"
    "</Prop></Properties></BehaviourTreeTemplate>";

// The resource name is what ties an entity to its item definition: an entity of the template
// "Shelter/Bed" finds the definition whose shelter item name is "Shelter/Bed".
struct NamedItemTemplate : DravonItemEntityTemplate
{
    explicit NamedItemTemplate(const char* name) { SetResourceName(name); }
};

class ItemLifecycle : public ::testing::Test
{
protected:
    // The order matters. The script host has to run before classes can be registered, and the
    // classes have to exist before the script adds functions to them. The shared configuration,
    // campaign state and scavenge switch are put back before the scene starts, so that nothing of
    // an earlier test reaches the first set-up.
    void SetUp() override
    {
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        // Registered under the item action class, which therefore has to be known already from the
        // line above.
        g_luaWrapper.RegisterClass("TagListener", VCDravonItemAction::kRTTIClassName);
        g_luaWrapper.RegisterClass("StoryNote", DravonGameEntity::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kTagListenerScript));
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        const u8 emptyIndex[16] = {};
        // The template directory has to be read in before Enter can add anything to its root
        // folder. The tests bring their own templates, so the index names none.
        ASSERT_TRUE(TemplateManager::Get().ReadTemplateInfo(emptyIndex, sizeof(emptyIndex)));
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().Clear();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        m_scene = &DravonScene::StartNew();
    }

    void TearDown() override
    {
        // Entities first: they use the templates and the scene.
        DravonScene::StartNew();
        // Destroying entities can still reach their templates, the scene and their script hooks,
        // so this comes before the templates are unloaded and before the script host closes.
        GetEntityManager().Close();
        // The directory's stubs let go of their templates while those are still alive; only then
        // are the test's own templates destroyed.
        TemplateManager::Get().UnloadAll();
        m_templates.clear();
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().Clear();
        ClearGameSystemCalls();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
    }

    NamedItemTemplate& NewTemplate(const char* name)
    {
        // The list holds pointers, so a template stays where it is when the list grows, and the
        // references given out earlier remain valid.
        m_templates.push_back(std::make_unique<NamedItemTemplate>(name));
        return *m_templates.back();
    }

    // An entity of the template below the scene's root, not yet set up.
    DravonItemEntity* NewEntity(DravonItemEntityTemplate& itemTemplate, const char* name, u32 groups = 0)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&itemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetGroup(entity->GetGroup() | groups);
        // From here on the entity belongs to the tree below the root. The tests do not delete it
        // themselves: it goes by DestroyEntity or with the closing of the entity manager.
        entity->SetParent(GetEntityManager().GetRootEntity());
        return entity;
    }

    // Enters `entityTemplate` at the root of the template directory as
    // `name`, so that creation by name finds it.
    static void Enter(EntityTemplate& entityTemplate, const char* name)
    {
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        stub->SetTypeId(entityTemplate.GetTypeId());
        // The stub takes over one reference when it adopts the template, so one is added for it.
        // The template passed in is a member of the test object, and without the extra reference
        // the stub could bring its count to zero and have it freed.
        entityTemplate.AddRef();
        stub->AdoptTemplate(&entityTemplate);
        ASSERT_TRUE(TemplateManager::Get().GetRootFolder()->AddStub(stub));
    }

    bool Write(DravonItemEntity& entity)
    {
        FileWriter writer(("/" + m_path).c_str(), nullptr, nullptr, kFileFlagNone);
        return entity.WriteSavedState(writer) && writer.Commit();
    }

    bool Read(DravonItemEntity& entity)
    {
        FileReader reader(("/" + m_path).c_str(), nullptr, nullptr, 0);
        return reader.IsOpen() && entity.ReadSavedState(reader);
    }

    // The script list `list` joined by ", "; emptied.
    static std::string TakeCalls(const char* list = "tagCalls")
    {
        // With the default list this builds "return table.concat(tagCalls, ', ')", whose result
        // ExecuteString leaves on the script stack because one result is asked for.
        const std::string read = std::string("return table.concat(") + list + ", ', ')";
        // A failed script gives a text that no test expects. An empty string would pass the checks
        // that nothing was called.
        if (!g_luaWrapper.ExecuteString(read.c_str(), 1))
            return "(no transcript)";
        // The text is copied before the pop, as the script host may free the string once it is off
        // the stack.
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        // The list is replaced by a new table, so the next call reports only what was heard since
        // this one.
        g_luaWrapper.ExecuteString((std::string(list) + " = {}").c_str());
        return text;
    }

    static bool HasAutoEquip(const DravonItemEntity& entity)
    {
        for (DravonComponent* component : entity.GetComponents())
        {
            if (dynamic_cast<DravonAutoEquipComponent*>(component) != nullptr)
                return true;
        }
        return false;
    }

    static DravonItemElementConfig& AddDefinition(const char* name, const char* itemClass = "",
                                                  const char* shelterItem = "")
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        // Grow gives the index of the new entry. The reference returned points into the array, so
        // a caller has to finish with it before adding the next definition, because growing may
        // move the entries.
        DravonItemElementConfig& definition = entries[entries.Grow(1, true)];
        definition.m_name = N(name);
        definition.m_class = N(itemClass);
        definition.m_shelterItemName = N(shelterItem);
        return definition;
    }

    // Declared first, destroyed last: entities and stubs use the templates.
    std::vector<std::unique_ptr<NamedItemTemplate>> m_templates;
    BehaviourTreeTemplate m_trees;
    // Captures from the construction of the test object on, so messages from SetUp are included
    // when a failed check prints the log.
    LogCapture m_log;
    DravonScene* m_scene = nullptr;
    testsupport::ScratchFile m_scratch{"ItemLifecycle"};
    // Refers to the path held by m_scratch and so has to be declared after it.
    const std::string& m_path = m_scratch.Path();
};

TEST_F(ItemLifecycle, ANewCharacterGetsItsStartingValuesAndALoadedOneKeepsWhatItSaved)
{
    AddDefinition("Water");
    AddDefinition("Rifle", "Gun");
    NamedItemTemplate& characterTemplate = NewTemplate("Characters/Scout");
    characterTemplate.m_inventorySlots = 6;
    DravonItemEntityForcedParameterValueEntry strength;
    strength.m_parameterName = N("Strength");
    strength.m_parameterValue = 3.0f;
    characterTemplate.m_forcedParameters.Add(strength);
    DravonItemEntityEquipmentEntry rifles;
    // The entry asks for a class and not for a name. Rifle is the only definition of the class
    // Gun, so both pieces have to be rifles.
    rifles.m_class = N("Gun");
    rifles.m_count = 2;
    characterTemplate.m_equipment.Add(rifles);

    DravonItemEntity* scout = NewEntity(characterTemplate, "Scout", DRAVON_GROUP_DWELLER);
    DravonItemEntityEquipmentEntry water;
    water.m_name = N("Water");
    // An entry on the entity itself, beside the one on its template: the set-up fills the
    // inventory from both, with the entity's own first.
    scout->GetEquipment().Add(water);
    DravonTagEntry runningSmart;
    runningSmart.m_tag = N("RunningSmart");
    scout->GetAdditionalTags().Add(runningSmart);
    // What the first set-up replaces: a stale piece in the inventory.
    scout->GetEquipmentContainer().AddItems(N("Rifle"), 5);
    // Adding the entity to the scene runs its set-up, so template values, equipment and tags have
    // to be in place before this line.
    m_scene->AddEntity(scout);

    EXPECT_EQ(scout->GetParameterValue(N("ShotProbabilityMult")), 1.0f);
    EXPECT_EQ(scout->GetParameterValue(N("WeaponCooldownMult")), 1.0f);
    EXPECT_EQ(scout->GetParameterValue(N("Strength")), 3.0f);
    const DravonInventoryContainer& inventory = scout->GetEquipmentContainer();
    ASSERT_EQ(inventory.GetElements().Size(), 2) << "the entity's own entries, then the template's";
    EXPECT_EQ(inventory.GetElements()[0].GetName(), N("Water"));
    EXPECT_EQ(inventory.GetItemCount(N("Water")), 1);
    EXPECT_EQ(inventory.GetItemCount(N("Rifle")), 2) << "the class's one definition, both pieces";
    EXPECT_EQ(inventory.m_slotCount, 6);
    EXPECT_TRUE(inventory.IsDwellerInventory());
    EXPECT_FALSE(scout->HasTag("RunningSmart"));

    // The game changes them; the saved game keeps the changes.
    scout->WriteParameterValue(N("ShotProbabilityMult"), 0.5f);
    scout->WriteParameterValue(N("Strength"), 7.0f);
    scout->GetEquipmentContainer().RemoveItems(N("Water"), 1, false);
    // Added by the game after the set-up and so part of the saved file. That the loaded entity
    // does not have it shows that the set-up of a loaded entity removes it as well.
    scout->AddTag(N("RunningSmart"));
    ASSERT_TRUE(Write(*scout));

    DravonItemEntity* loaded = NewEntity(characterTemplate, "Scout", DRAVON_GROUP_DWELLER);
    // The state is read before the entity joins the scene. Reading marks it as initialised in the
    // past, and the set-up that follows leaves out the starting values because of that mark.
    ASSERT_TRUE(Read(*loaded)) << m_log.All();
    ASSERT_TRUE(loaded->IsInitializedInThePast());
    m_scene->AddEntity(loaded);
    EXPECT_EQ(loaded->GetParameterValue(N("ShotProbabilityMult")), 0.5f);
    EXPECT_EQ(loaded->GetParameterValue(N("WeaponCooldownMult")), 1.0f);
    EXPECT_EQ(loaded->GetParameterValue(N("Strength")), 7.0f) << "forced values only at the first set-up";
    EXPECT_EQ(loaded->GetEquipmentContainer().GetItemCount(N("Water")), 0) << "not filled again";
    EXPECT_EQ(loaded->GetEquipmentContainer().GetItemCount(N("Rifle")), 2);
    EXPECT_FALSE(loaded->HasTag("RunningSmart")) << "never survives a set-up";
}

TEST_F(ItemLifecycle, TheHitPointShareWritesWoundedAndSolvesTheDependencies)
{
    // Wounded becomes the lost share of the hit points times "WoundedMaxValue": with 25 of 100
    // left and a maximum of 4 that is 0.75 * 4 = 3. Without that parameter the factor counts as 0
    // and so does the result. A hit-point maximum of 0 gives no share to work with, so the 1.5
    // written before stays.
    const struct
    {
        const char* label;
        float hp;
        float maximum;
        bool hasWoundedMax;
        float expected;
    } cases[] = {
        {"a quarter of the hit points left", 25.0f, 100.0f, true, 3.0f},
        {"unhurt", 100.0f, 100.0f, true, 0.0f},
        {"no hit points left", 0.0f, 100.0f, true, 4.0f},
        {"no \"WoundedMaxValue\"", 25.0f, 100.0f, false, 0.0f},
        {"no maximum: left as it was", 25.0f, 0.0f, true, 1.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonItemEntity character;
        auto* parameters = new RecordingParameterComponent();
        character.AddComponent(parameters);
        if (c.hasWoundedMax)
            character.WriteParameterValue(N("WoundedMaxValue"), 4.0f);
        character.WriteParameterValue(N("Wounded"), 1.5f);
        // The writes that prepare the case are recorded too, so the list is emptied to make sure
        // that the last record comes from BroadcastHP.
        parameters->m_calls.clear();

        character.BroadcastHP(c.hp, c.maximum);
        EXPECT_FLOAT_EQ(character.GetParameterValue(N("Wounded")), c.expected);
        ASSERT_FALSE(parameters->m_calls.empty());
        // This record is the last one in every row, also where Wounded was not written, so the
        // closing step does not depend on there being a hit-point maximum.
        EXPECT_EQ(parameters->m_calls.back(), "96:0");
    }
}

TEST_F(ItemLifecycle, OnlyAChangeOfTagsReachesTheActions)
{
    NamedItemTemplate& cupboardTemplate = NewTemplate("Shelter/Cupboard");
    DravonItemEntity* cupboard = NewEntity(cupboardTemplate, "Cupboard");
    m_scene->AddEntity(cupboard);
    // Attached after the set-up, so the transcript starts with the tags that the test itself adds.
    ASSERT_NE(cupboard->AddAction("TagListener", Vector(0.0f, 0.0f, 0.0f, 0.0f)), nullptr);

    cupboard->AddTag(N("Cold"));
    EXPECT_EQ(TakeCalls(), "Cold false");
    // Adding a tag that is there already is not an error. It answers with the existing slot, here
    // 0, as Cold is the only tag.
    EXPECT_EQ(cupboard->AddTag(N("Cold")), 0) << "the present tag's slot";
    cupboard->RemoveTag(N("Warm"));
    EXPECT_EQ(TakeCalls(), "") << "a present tag added or an absent one removed calls no hook";
    cupboard->RemoveTag(N("Cold"));
    // The second word is the hook's "removed" argument: false when the tag came and true when it
    // went.
    EXPECT_EQ(TakeCalls(), "Cold true");
    EXPECT_EQ(cupboard->GetTagCount(), 0);
}

TEST_F(ItemLifecycle, AnActionTreeTemplateMakesTheItemSmartAndAMissingOneIsLogged)
{
    ASSERT_TRUE(XMLDeserializeFromText(m_trees, kSmartTreesXML, "fixture")) << m_log.All();
    // The set-up looks the tree template up by this name, so it has to be in the directory before
    // the radio joins the scene.
    Enter(m_trees, "SmartTrees");

    NamedItemTemplate& radioTemplate = NewTemplate("Shelter/Radio");
    radioTemplate.m_itemActionBTreeTemplate = N("SmartTrees");
    // Two names are needed: the template's, to find the file of trees, and the tree's, to pick one
    // out of it.
    radioTemplate.m_itemActionBTreeName = N("Main");
    DravonItemEntity* radio = NewEntity(radioTemplate, "Radio");
    m_scene->AddEntity(radio);
    ASSERT_EQ(radio->GetActions().Size(), 1);
    // The item gets one action with this script class, and the tree itself runs in a child entity
    // of the radio, which GetItemActionTree returns.
    EXPECT_EQ(radio->GetActions()[0]->GetLuaClass(), N("TreeItemAction"));
    EXPECT_TRUE(radio->HasTag("SmartItem"));
    auto* tree = dynamic_cast<BehaviourTreeEntity*>(radio->GetItemActionTree());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetParent(), radio);
    EXPECT_STREQ(tree->GetTreeName(), "Main");
    EXPECT_TRUE(tree->HasTree());

    NamedItemTemplate& brokenTemplate = NewTemplate("Shelter/BrokenRadio");
    brokenTemplate.m_itemActionBTreeTemplate = N("NoSuchTrees");
    brokenTemplate.m_itemActionBTreeName = N("Main");
    DravonItemEntity* broken = NewEntity(brokenTemplate, "BrokenRadio");
    m_scene->AddEntity(broken);
    EXPECT_TRUE(
        m_log.Contains("ItemActionBTree from template: NoSuchTrees not found! In entity: BrokenRadio"))
        << m_log.All();
    // After a failed lookup the item is left as an ordinary one, with no action, no tag, no tree
    // and no empty child. The missing template costs a log line and does not stop the set-up.
    EXPECT_EQ(broken->GetActions().Size(), 0);
    EXPECT_FALSE(broken->HasTag("SmartItem"));
    EXPECT_EQ(broken->GetItemActionTree(), nullptr);
    EXPECT_EQ(broken->GetChildCount(), 0);
}

TEST_F(ItemLifecycle, CharactersGetTheAutoEquipComponentAndEveryItemJoinsTheScenesList)
{
    NamedItemTemplate& anyTemplate = NewTemplate("Characters/Anyone");
    DravonItemEntity* dweller = NewEntity(anyTemplate, "Dweller", DRAVON_GROUP_DWELLER);
    DravonItemEntity* enemy = NewEntity(anyTemplate, "Enemy", DRAVON_GROUP_ENEMY);
    // Shares its template with the other two and belongs to no character group, so only the groups
    // can explain why it gets no auto-equip component.
    DravonItemEntity* chair = NewEntity(anyTemplate, "Chair");
    for (DravonItemEntity* entity : {dweller, enemy, chair})
        m_scene->AddEntity(entity);
    EXPECT_TRUE(HasAutoEquip(*dweller));
    EXPECT_TRUE(HasAutoEquip(*enemy));
    EXPECT_FALSE(HasAutoEquip(*chair));
    // Dwellers and enemies both equip themselves, but only a dweller's container is marked as a
    // dweller inventory.
    EXPECT_FALSE(enemy->GetEquipmentContainer().IsDwellerInventory());

    ASSERT_EQ(m_scene->GetItemEntities().Size(), 3);
    // The list keeps the order of adding, which puts the chair third, at index 2.
    EXPECT_EQ(m_scene->GetItemEntities()[2].Get(), chair);
    GetEntityManager().DestroyEntity(chair);
    EXPECT_EQ(m_scene->GetItemEntities().Size(), 2) << "a destroyed item leaves the list";
}

TEST_F(ItemLifecycle, TheShelterItemDefinitionRegistersTheItemOnItsFirstSetUp)
{
    using M = DravonShelterItemParameterModifier;
    DravonItemElementConfig& bed = AddDefinition("Bed", "", "Shelter/Bed");
    M rest;
    rest.m_parameterType = M::kTypeLocal;
    // The bed needs both of its modifiers: the one with a range sets the "has to fulfil" flag, and
    // the constant one enters the bed in the campaign's list of shelter items. The crate has a
    // modifier with neither property and so gets neither result.
    rest.m_modifierRangeMinEnabled = true;
    bed.m_paramModifiers.Add(rest);
    M warmth;
    warmth.m_parameterType = M::kTypeConstant;
    bed.m_paramModifiers.Add(warmth);
    // The comfort value and class make the scene keep an entry for "Furniture" with the bed as its
    // source. The crate has neither, so there is only one entry.
    bed.m_comfortModifier = 2.0f;
    bed.m_comfortClass = N("Furniture");
    DravonItemElementConfig& crate = AddDefinition("Crate", "", "Shelter/Crate");
    M unranged;
    unranged.m_parameterType = M::kTypeWorked;
    crate.m_paramModifiers.Add(unranged);

    DravonItemEntity* bedEntity = NewEntity(NewTemplate("Shelter/Bed"), "Bed");
    DravonItemEntity* crateEntity = NewEntity(NewTemplate("Shelter/Crate"), "Crate");
    m_scene->AddEntity(bedEntity);
    m_scene->AddEntity(crateEntity);
    EXPECT_TRUE(bedEntity->GetHasToFullfillParamModifiers());
    EXPECT_FALSE(crateEntity->GetHasToFullfillParamModifiers()) << "a modifier without a range";
    ASSERT_EQ(GetDravonGlobalState().GetShelterItems().Size(), 1) << "only a device with a constant modifier";
    // The list holds the name of the definition, Bed, and not the name of the template it was
    // found by.
    EXPECT_EQ(GetDravonGlobalState().GetShelterItems()[0], N("Bed"));
    ASSERT_EQ(m_scene->GetComfortEntries().Size(), 1);
    ASSERT_EQ(m_scene->GetComfortEntries()[0].Sources.Size(), 1);
    EXPECT_EQ(m_scene->GetComfortEntries()[0].Sources[0].Get(), bedEntity);
    EXPECT_EQ(m_scene->GetComfortEntries()[0].ComfortClass, N("Furniture"));

    // While scavenging, a new bed is no shelter item.
    GetDravonGlobalState().Clear();
    GetDravonGameDelegate().SetScavengeForTesting(true);
    // A second template with the same resource name finds the same definition, so only the
    // scavenge switch differs from the first bed. The switch affects the list of shelter items
    // alone: the found bed still becomes a comfort source, as the checks below show.
    m_scene->AddEntity(NewEntity(NewTemplate("Shelter/Bed"), "FoundBed"));
    GetDravonGameDelegate().SetScavengeForTesting(false);
    EXPECT_EQ(GetDravonGlobalState().GetShelterItems().Size(), 0);

    // The two beds share one comfort entry. Destroying the first removes its source only, and the
    // entry stays because the found bed is still in it.
    GetEntityManager().DestroyEntity(bedEntity);
    ASSERT_EQ(m_scene->GetComfortEntries().Size(), 1) << "the found bed stays";
    ASSERT_EQ(m_scene->GetComfortEntries()[0].Sources.Size(), 1);
    EXPECT_NE(m_scene->GetComfortEntries()[0].Sources[0].Get(), bedEntity);
}
TEST_F(ItemLifecycle, TheItemAndItsActionsHearTheDayAfterItsBeginAndTheStoryEvents)
{
    NamedItemTemplate& noteTemplate = NewTemplate("Story/Note");
    // The script class has to be on the template before the entity is set up, so that the item
    // gets the hooks the script defines for StoryNote.
    ASSERT_TRUE(noteTemplate.SetPropertyFromString("Lua class", "StoryNote"));
    DravonItemEntity* note = NewEntity(noteTemplate, "Note");
    m_scene->AddEntity(note);
    ASSERT_NE(note->AddAction("TagListener", Vector(0.0f, 0.0f, 0.0f, 0.0f)), nullptr);
    auto* envelope = NewEntity(NewTemplate("Story/Envelope"), "Envelope");
    std::vector<std::string> heard;
    envelope->AddComponent(new RecordingComponent(heard, "envelope", {DRAVON_EVENT_ONSTORYEVENT}));
    // Moves the envelope from the root to below the note, so that it can only hear the event if
    // the note passes it on to its children.
    envelope->SetParent(note);
    // Gives the note at least one parameter, as comparing two empty lists further down would prove
    // nothing.
    note->WriteParameterValue(N("Ink"), 2.0f);
    // Throws away whatever the set-up wrote into the transcript.
    TakeCalls("storyCalls");

    note->OnAfterDayBegin();
    // The item's own hook comes first and its actions follow. The event below keeps the same
    // order.
    EXPECT_EQ(TakeCalls("storyCalls"), "note OnAfterDayBegin, action OnAfterDayBegin");
    // The parameters are copied at this point, which gives later code the values of the day's
    // start to compare with.
    ASSERT_EQ(note->GetParametersOnDayBegin().Size(), note->GetParameters().Size());

    const auto entry = diarytest::StampEntry(4, "Marta");
    note->OnEvent(*entry);
    // The hook gets three texts: the event's group, an empty one and the name. The script puts
    // each in brackets, so an empty text still shows as [] and a missing argument would be
    // noticed.
    const std::string texts = std::string(" [") + entry->GetEventGroup() + "] [] [Marta]";
    EXPECT_EQ(TakeCalls("storyCalls"), "note OnEvent" + texts + ", action OnEvent" + texts);
    // The child hears the story event, whereas the day-begin event stays with the entity itself.
    EXPECT_EQ(heard, std::vector<std::string>{"envelope:232"}) << "with recursion";
}

TEST_F(ItemLifecycle, ADeadCharacterTakesEverythingOffAndAReleasedOneLetsGoOfTheFocus)
{
    DravonItemElementConfig& jacket = AddDefinition("Jacket");
    jacket.m_slot = DravonItemElementConfig::kSlotTorso;
    // A dweller at home uses the shelter's stock, so the jacket goes there and not into the
    // scout's own container.
    GetDravonGlobalState().GetGlobalInventory().AddItems(N("Jacket"), 1);
    NamedItemTemplate& characterTemplate = NewTemplate("Characters/Scout");
    DravonItemEntity* scout = NewEntity(characterTemplate, "Scout", DRAVON_GROUP_DWELLER);
    m_scene->AddEntity(scout);
    ASSERT_TRUE(scout->EquipItem(N("Jacket")));
    // Nothing takes the jacket off explicitly, so the checks below see what dying does by itself:
    // the piece comes off and the tag "Dead" is set.
    scout->Die(N("Cold"), 0, false, 0.0f);
    EXPECT_FALSE(scout->IsEquipped(N("Jacket")));
    EXPECT_TRUE(scout->HasTag("Dead"));

    DravonItemEntity* guard = NewEntity(characterTemplate, "Guard", DRAVON_GROUP_DWELLER);
    m_scene->AddEntity(guard);
    std::vector<std::string> calls;
    auto* focus = new RecordingComponent(calls, "guard", {DRAVON_EVENT_FOCUS});
    focus->m_onEvent = [&calls](DravonComponentHost&, i32, void* payload)
    { calls.back() += *static_cast<const bool*>(payload) ? " on" : " off"; };
    guard->AddComponent(focus);
    guard->SetFocused(true);
    // The guard is destroyed while still in focus, so the "off" record comes from its release. The
    // transcript belongs to the test and is still there to be checked after the guard is gone.
    GetEntityManager().DestroyEntity(guard);
    EXPECT_EQ(calls, (std::vector<std::string>{"guard:53 on", "guard:53 off"}));
}

TEST_F(ItemLifecycle, TheItemTakesItsBoundsFromItsPlacementHelperAtItsSetUpAndBeforeSaving)
{
    NamedItemTemplate& shelfTemplate = NewTemplate("Shelter/Shelf");
    DravonItemEntity* shelf = NewEntity(shelfTemplate, "Shelf");
    // The set-up finds the helper by this name among the shelf's children, so it has to be named
    // and hooked under the shelf before the shelf joins the scene.
    DravonItemEntity* helper = NewEntity(shelfTemplate, "~PlacementHelper");
    helper->SetParent(shelf);
    helper->SetLocalPosition(Vector(3.0f, 0.0f, 0.0f, 1.0f));
    // The box is given in the helper's own space, half a unit to each side and two units high.
    helper->SetLocalBoundingBox(
        BoundingBox4{Vector(-0.5f, 0.0f, -0.5f, 1.0f), Vector(0.5f, 2.0f, 0.5f, 1.0f)});
    m_scene->AddEntity(shelf);
    const BoundingBox4 placed = shelf->GetLocalBounds();
    // The helper stands at x = 3, so its box from -0.5 to 0.5 becomes 2.5 to 3.5 in the shelf's
    // space. It is not moved in height, and 0 to 2 stays as it is.
    EXPECT_FLOAT_EQ(placed.min.x, 2.5f);
    EXPECT_FLOAT_EQ(placed.max.x, 3.5f);
    EXPECT_FLOAT_EQ(placed.min.y, 0.0f);
    EXPECT_FLOAT_EQ(placed.max.y, 2.0f);

    helper->SetLocalPosition(Vector(-1.0f, 0.0f, 0.0f, 1.0f));
    // Saving takes the bounds anew, so a helper moved after the set-up still counts: at x = -1 the
    // box runs from -1.5 to -0.5.
    shelf->OnPreSerialize(0);
    EXPECT_FLOAT_EQ(shelf->GetLocalBounds().min.x, -1.5f);
    EXPECT_FLOAT_EQ(shelf->GetLocalBounds().max.x, -0.5f);
}

TEST_F(ItemLifecycle, TheDefinitionAccessorsAnswerTheShelterItemsFieldsOrTheirNeutralValues)
{
    DravonItemElementConfig& radio = AddDefinition("Radio", "", "Shelter/Radio");
    radio.m_useItemAnimationId = N("Tune");
    for (const char* name : {"Knock", "Shake", "Listen"})
        radio.m_useItemSpecialAnimations.Add(N(name));
    radio.m_useCrafterIconIndex = 4;
    radio.m_useCrafterIconTextureName = N("Icons/Radio");
    // Neither entity joins the scene here. The accessors find the definition through the
    // template's name and do not need a set-up.
    DravonItemEntity* withDefinition = NewEntity(NewTemplate("Shelter/Radio"), "Radio");
    DravonItemEntity* without = NewEntity(NewTemplate("Shelter/Stool"), "Stool");

    EXPECT_EQ(withDefinition->GetUseItemAnimationId(), N("Tune"));
    EXPECT_EQ(withDefinition->GetUseCrafterItemIconIndex(), 4);
    EXPECT_EQ(withDefinition->GetUseCrafterItemIconTextureName(), N("Icons/Radio"));
    for (const u32 seed : {1u, 7u, 12345u})
    {
        // The test draws first to work out which animation belongs to the seed, then seeds again
        // so that the accessor meets the same number. This holds only while the accessor draws
        // exactly once and takes the remainder by the number of animations, here 3.
        SeedRand(seed);
        const NameString expected = radio.m_useItemSpecialAnimations[Rand() % 3];
        SeedRand(seed);
        EXPECT_EQ(withDefinition->GetRandomUseItemSpecialAnimationId(), expected) << seed;
    }
    EXPECT_TRUE(without->GetUseItemAnimationId().IsEmpty());
    EXPECT_TRUE(without->GetRandomUseItemSpecialAnimationId().IsEmpty());
    // The neutral icon index is -1, since 0 could be a real icon. The names come back empty for
    // the same item without a definition.
    EXPECT_EQ(without->GetUseCrafterItemIconIndex(), -1);
    EXPECT_TRUE(without->GetUseCrafterItemIconTextureName().IsEmpty());
}
} // namespace itemlifecycletest
