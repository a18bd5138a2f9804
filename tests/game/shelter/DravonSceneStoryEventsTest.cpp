// Story events as the diary hands them to the running scene: the dwellers
// (outside scavenging, dead or alive) before the entry is stored, then the
// items that listen and the scene script's "BroadcastStoryEvent" (through
// the real script host); the diary shortcuts about the focused dweller; and
// the parameter-change schemes.
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scenestorytest
{
NameString N(const char* text)
{
    return NameString(text);
}

using Calls = std::vector<std::string>;

// Writes "<label>:<event>" for the events it hears; a story event also
// tells its type and how many entries the diary kept by then. Answers the
// personal information with its label.
class StoryRecorder : public DravonComponent
{
public:
    // The label is copied, but the call list is held by reference, so the list must outlive the
    // component. The fixture's list does, because TearDown closes the entity manager before the
    // fixture's members go.
    StoryRecorder(Calls& calls, const char* label) : m_calls(calls), m_label(label)
    {
        SubscribeTo(DRAVON_EVENT_ONSTORYEVENT);
        SubscribeTo(DRAVON_EVENT_UPDATEMORALE);
        SubscribeTo(DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY);
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    // A request for personal information is answered and returns early, so it leaves no trace in
    // the call list. Every other subscribed event is recorded in the order it arrives.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
        {
            static_cast<DravonPersonalInfo*>(payload)->m_name = N(m_label.c_str());
            return;
        }
        std::string call = m_label + ":" + std::to_string(eventId);
        // Only a story event carries a diary entry, so the payload is cast only here. The diary's
        // size tells whether the entry was already stored: "Mara:232:CharacterKilled:0" means Mara
        // heard it before, a trailing 1 means after the first entry went in.
        if (eventId == DRAVON_EVENT_ONSTORYEVENT)
            call += std::string(":") + static_cast<const DravonDiaryEntry*>(payload)->GetEventGroup() + ":" +
                    std::to_string(GetDravonDiary().GetEntries().Size());
        m_calls.push_back(call);
    }

private:
    Calls& m_calls;
    std::string m_label;
};

class DravonSceneStoryEvents : public ::testing::Test
{
protected:
    // The order matters: the entity manager supplies the root that AddItem parents to, a scene
    // left running is destroyed before the script host opens, and the new scene comes last, once
    // the Lua state and its game package are ready. If an ASSERT fails here, gtest skips the test
    // body but still runs TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        ItemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonDiary().Clear();
        DravonScene::DestroyRunning();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        Scene = std::make_unique<DravonScene>();
    }
    void TearDown() override
    {
        // The focus sits in the global game delegate, so it is cleared while the focused dweller
        // still exists. Otherwise the next test would start with a pointer to a destroyed entity.
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        // The scene goes first, while the script host and the entity manager it was built on are
        // still open.
        Scene.reset();
        g_luaWrapper.Close();
        Manager.Close();
        GetDravonDiary().Clear();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        // The schemes live in a global configuration, so one added by a test would still be found
        // by later tests.
        GetDravonEmotionalInfluenceConfig().m_parameterChangeSchemes.Free();
    }

    // An item entity of the scene (its game entities) named `name`.
    DravonItemEntity* AddItem(const char* name, const char* tag = nullptr, u32 groups = 0)
    {
        // Every item gets a recorder, tagged or not, so that an item which should hear nothing
        // shows it by its absence from the list. The name doubles as the recorder's label. The
        // fixture's template outlives the entity, since the manager is closed in TearDown.
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&ItemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetGroup(groups);
        entity->SetParent(Manager.GetRootEntity());
        entity->AddComponent(new StoryRecorder(m_calls, name));
        if (tag != nullptr)
            entity->AddTag(N(tag));
        Scene->AddEntity(entity);
        return entity;
    }
    // A dweller is an item entity in the dweller group that the scene holds twice, among its game
    // entities and in its dweller list. It still appears once per story event in the expected
    // calls.
    DravonItemEntity* AddDweller(const char* name, const char* tag = nullptr)
    {
        DravonItemEntity* dweller = AddItem(name, tag, DRAVON_GROUP_DWELLER);
        Scene->AddDweller(dweller);
        return dweller;
    }

    // The scene script hears the broadcast.
    void ListenInScript()
    {
        // Defines the method on the scene's script table and starts "heard" afresh. Each broadcast
        // appends "kind/other/name;". Lua raises an error when nil is concatenated, so all three
        // arguments must arrive as strings or numbers; an empty second one gives
        // "DwellerSickness//Mara;".
        ASSERT_TRUE(
            g_luaWrapper.ExecuteString("heard = ''\n"
                                       "function DravonScene:BroadcastStoryEvent(kind, other, name)\n"
                                       "  heard = heard .. kind .. '/' .. other .. '/' .. name .. ';'\n"
                                       "end"));
    }
    std::string Global(const char* name)
    {
        // Asks for one result and pops it after the copy, which keeps the Lua stack balanced. A
        // global that was never set reads "nil", while a chunk that fails gives "<error>".
        if (!g_luaWrapper.ExecuteString((std::string("return tostring(") + name + ")").c_str(), 1))
            return "<error>";
        std::string value = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return value;
    }
    // Swapping empties the shared list, so each expectation covers only the events since the last
    // call. Tests also call it without using the result, to drop what their preparation recorded.
    Calls TakeCalls()
    {
        Calls taken;
        taken.swap(m_calls);
        return taken;
    }

    EntityManager& Manager = GetEntityManager();
    DravonItemEntityTemplate ItemTemplate;
    std::unique_ptr<DravonScene> Scene;
    Calls m_calls;
};

TEST_F(DravonSceneStoryEvents, DwellersHearFirstThenTheListeningItemsAndTheScript)
{
    AddDweller("Mara");
    AddItem("Radio", "ReceiveStoryEvents");
    AddItem("Chair");
    DravonItemEntity* ivo = AddDweller("Ivo");
    ivo->SilentDie();
    ListenInScript();
    TakeCalls();

    // The script hears the kill's event id: the killed one's kind.
    DravonPersonalInfo raider;
    // The entry names its victim only as "Raider"; the "Bandit" the script hears comes from this
    // record in the diary. Without it the kill's event id is empty, as the shortcuts test shows.
    raider.m_name = N("Raider");
    raider.m_moraleEntity = 2;
    GetDravonDiary().AddCharacter(raider);
    auto* entry = new DravonDiaryEntryCharacterKilled(nullptr, 0);
    entry->m_dwellerName = N("Mara");
    entry->m_characterName = N("Raider");
    // The diary takes over the entry. With false as the second argument the dwellers hear it too;
    // true keeps them out.
    GetDravonDiary().AddEntry(entry, false);

    // The dead dweller hears it too; the item listens after the entry was
    // stored, the untagged chair not at all.
    const Calls expected{"Mara:232:CharacterKilled:0", "Ivo:232:CharacterKilled:0",
                         "Radio:232:CharacterKilled:1"};
    EXPECT_EQ(TakeCalls(), expected);
    EXPECT_EQ(Global("heard"), "CharacterKilled/Bandit/Mara;");
}

TEST_F(DravonSceneStoryEvents, WhileScavengingOrForAQuietEntryOnlyTheItemsAndTheScriptHear)
{
    AddDweller("Mara");
    AddItem("Radio", "ReceiveStoryEvents");
    ListenInScript();
    TakeCalls();

    // Two separate reasons silence Mara: the first entry is quiet, the second is not but arrives
    // while scavenging. Both are still stored, so the radio counts 1 and then 2.
    GetDravonDiary().AddEntry(diarytest::StampEntry(12, "Mara").release(), true);
    GetDravonGameDelegate().SetScavengeForTesting(true);
    GetDravonDiary().AddEntry(diarytest::StampEntry(12, "Mara").release(), false);

    const Calls expected{"Radio:232:DwellerSickness:1", "Radio:232:DwellerSickness:2"};
    EXPECT_EQ(TakeCalls(), expected);
    EXPECT_EQ(Global("heard"), "DwellerSickness//Mara;DwellerSickness//Mara;");

    // A scene script without the method is simply not called.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("DravonScene.BroadcastStoryEvent = nil"));
    // Compared with the count just before the call, so earlier script errors could not disturb the
    // check.
    const i32 errors = g_luaWrapper.GetErrorCount();
    GetDravonDiary().AddEntry(diarytest::StampEntry(12, "Mara").release(), false);
    EXPECT_EQ(g_luaWrapper.GetErrorCount(), errors);
}

TEST_F(DravonSceneStoryEvents, TheShortcutsWriteAboutTheFocusedDwellerOnly)
{
    DravonItemEntity* pip = AddDweller("Pip", "Kid");
    const std::string shortcuts = "gScene:LogCharacterJoinShelter()\n"
                                  "gScene:LogCharacterKilled('Raider')\n"
                                  "gScene:LogDwellerDied('Cold')\n"
                                  "gScene:LogDwellerLateFromScavenge()\n"
                                  "gScene:LogDwellerSick(2)\n"
                                  "gScene:LogDwellerWounded(3)\n"
                                  "gScene:LogShelterAttacked(5)\n";
    ASSERT_TRUE(g_luaWrapper.ExecuteString(shortcuts.c_str()));
    // All seven calls run without a script error, yet with no focused dweller none of them writes
    // an entry.
    EXPECT_TRUE(GetDravonDiary().GetEntries().IsEmpty()) << "nobody is focused";

    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(pip, false);
    ASSERT_TRUE(g_luaWrapper.ExecuteString(shortcuts.c_str()));
    // Seven calls give seven entries, but not one each: joining writes two for Pip, who is tagged
    // "Kid", and LogShelterAttacked writes none.
    std::vector<std::string> written;
    for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
    {
        // An entry may have no event id at all. Null is written as "-" because appending a null
        // pointer to a string is undefined, and it stays distinct from the kill's empty id.
        const char* id = entry->GetEventID();
        written.push_back(std::string(entry->GetEventGroup()) + ":" + entry->m_dwellerName.c_str() + ":" +
                          (id != nullptr ? id : "-"));
    }
    // Nobody recorded the raider, so the kill names no kind.
    const std::vector<std::string> expected{"CharacterJoinShelter:Pip:Accepted", "ChildNewHome:Pip:-",
                                            "CharacterKilled:Pip:",              "DwellerDied:Pip:Cold",
                                            "LateFromScavenge:Pip:-",            "DwellerSickness:Pip:2",
                                            "DwellerWounded:Pip:3"};
    EXPECT_EQ(written, expected);
    // The size is asserted first, since the next line indexes the first element.
    ASSERT_EQ(diarytest::EntriesOf<DravonDiaryEntryCharacterKilled>().Size(), 1);
    EXPECT_EQ(diarytest::EntriesOf<DravonDiaryEntryCharacterKilled>()[0]->m_characterName, N("Raider"));
}

TEST_F(DravonSceneStoryEvents, SchemesReplaceOrAddOnTheTaggedDwellersThenMoraleIsUpdated)
{
    DravonParametersChangeSchemeData scheme;
    scheme.m_schemeName = N("ColdNight");
    // The replace flag is left at its default here, which makes the value an addition: Mara's 1.0
    // becomes 3.5.
    DravonParameterChangeData add;
    add.m_parameterName = N("Cold");
    add.m_changeValue = 2.5f;
    DravonParameterChangeData replace;
    replace.m_replaceValue = true;
    replace.m_parameterName = N("Morale");
    replace.m_changeValue = 40.0f;
    scheme.m_parameters.Add(add);
    scheme.m_parameters.Add(replace);
    GetDravonEmotionalInfluenceConfig().m_parameterChangeSchemes.Add(scheme);

    DravonItemEntity* mara = AddDweller("Mara", "Outside");
    DravonItemEntity* ivo = AddDweller("Ivo");
    DravonItemEntity* pip = AddDweller("Pip", "Outside");
    mara->SetParameterValue(N("Cold"), 1.0f, 2);
    // Mara starts at the very value the scheme sets, so a replacement leaves 40 where an addition
    // would give 80.
    mara->SetParameterValue(N("Morale"), 40.0f);
    ivo->SetParameterValue(N("Cold"), 1.0f);
    TakeCalls();

    // Neither an unknown scheme nor a tag nobody carries sends an event to any dweller.
    Scene->ChangeDwellerParameter(N("NoSuchScheme"), N("Outside"));
    Scene->ChangeDwellerParameter(N("ColdNight"), N("NobodyHasThis"));
    EXPECT_TRUE(TakeCalls().empty());

    ASSERT_TRUE(g_luaWrapper.ExecuteString("gScene:ChangeDwellerParameter('ColdNight', 'Outside')"));
    // Starts at 0, so reading 2 afterwards proves that the call filled it in.
    i32 level = 0;
    EXPECT_FLOAT_EQ(mara->GetParameterValue(N("Cold"), &level), 3.5f);
    EXPECT_EQ(level, 2) << "the level is left as it was";
    EXPECT_FLOAT_EQ(mara->GetParameterValue(N("Morale")), 40.0f);
    EXPECT_FLOAT_EQ(ivo->GetParameterValue(N("Cold")), 1.0f) << "untagged";
    // A parameter the dweller lacked is made by the parameter model.
    EXPECT_FLOAT_EQ(pip->GetParameterValue(N("Cold")), 2.5f);
    EXPECT_FLOAT_EQ(pip->GetParameterValue(N("Morale")), 40.0f);
    // Each event reaches a tagged dweller once, although the scheme holds two parameters. Mara
    // gets both before Pip gets the first, and untagged Ivo gets none.
    const Calls expected{"Mara:82", "Mara:" + std::to_string(DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY), "Pip:82",
                         "Pip:" + std::to_string(DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY)};
    EXPECT_EQ(TakeCalls(), expected);
}
} // namespace scenestorytest
