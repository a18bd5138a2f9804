/*
 * Builds a small world for the heritage panel and gives tests helpers to open it and read what it
 * shows. SetUp prepares the script classes, the timeline and the entities; a test then calls
 * MakeChest and after it OpenPanel, which passes the chest on as the panel's item. Results come
 * back three ways: move requests through the recorder on Ada, script calls through the Lua list,
 * and texts through the render thread. The container works on the fixture's own config object, so
 * the points and starting items are set there.
 */
#pragma once
// The heritage panel on a real panel screen over the data build's
// "UI/HeritageManagementUI" (and the message box), on the real heritage
// manager: the heritage timeline "HeritageTest" runs with the box capacity
// 4 and the items "Vase" (2 slots), "Atlas" (1), "Icon" (3, unique, fuel
// 2), "Globe" (1, fuel 0) and "Clock" (1, fuel 3). A container lives on
// the item entity "Chest" with the packing point "PackTable" at x 5 and
// the burning point "Stove" at x -7; their actions' script classes write
// the calls they hear into the script list "calls". The user "Ada" keeps
// every move request she is sent.
#include "../../ui/UIRenderSideHelpers.h"
#include "BoxPanelsFixture.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageRecords.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/panels/HeritageManagementUI.h"
#include "rendercore/RenderTaskStream.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace heritagepanel
{
inline NameString N(const char* text)
{
    return NameString(text);
}

// Keeps the move requests its entity is sent.
class MoveRecorder : public DravonComponent
{
public:
    MoveRecorder() : DravonComponent("MoveRecorder") { SubscribeTo(DRAVON_EVENT_GOTOCELL); }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        // The request is copied out of the payload, so tests can read it after the sender's object
        // is gone.
        if (eventId == DRAVON_EVENT_GOTOCELL && payload != nullptr)
            moves.push_back(*static_cast<const DravonMoveRequest*>(payload));
    }
    std::vector<DravonMoveRequest> moves;
};

// One line of the item table in SetUp, copied field by field into a heritage entry.
struct ItemRow
{
    const char* Name;
    i32 Slots;
    bool Unique;
    i32 Fuel;
};

class HeritageManagementTest : public boxpanels::BoxPanelsTest
{
protected:
    static constexpr const char* kPanel = "HeritageManagement";

    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        // The script classes and functions below need a running Lua state, so a failed start ends
        // SetUp here.
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // Registration has to come before the script below, which adds functions to both classes
        // by name and would fail on a missing one.
        g_luaWrapper.RegisterClass("HeritagePackingAction", "VCDravonItemAction");
        g_luaWrapper.RegisterClass("HeritageBurnAction", "VCDravonItemAction");
        // Calls are appended in the order they are made. PreparePacking also records its count, so
        // a call with 2 adds "PreparePacking 2".
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "calls = {}\n"
            "function HeritagePackingAction:PreparePacking(count) calls[#calls + 1] = 'PreparePacking ' .. "
            "count end\n"
            "function HeritageBurnAction:PrepareBurning() calls[#calls + 1] = 'PrepareBurning' end\n"));
        Screen().RegisterPanel(CreateDravonUIPanel<HeritageManagementUI>(), kPanel, "UI/HeritageManagementUI",
                               "ROOT");
        m_scene = &DravonScene::StartNew();
        // The diary, the manager, the config and the global state outlive a single test, so what
        // an earlier one left is cleared before the timeline is added.
        GetDravonDiary().Clear();
        GetDravonHeritageManager().Clear();
        GetDravonHeritageConfig().Reset();
        // This name must equal the m_timeline set below, as it is what ties the running game to
        // that timeline.
        GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N("HeritageTest");
        DynarraySafe<DravonHeritageTimeline>& timelines = GetDravonHeritageConfig().GetTimelines();
        DravonHeritageTimeline& timeline = timelines[timelines.Grow(1, true)];
        timeline.m_timeline = N("HeritageTest");
        timeline.m_heritageBoxCapacity = 4;
        // Against the capacity of 4, Vase, Atlas and Globe need 2 + 1 + 1 = 4 slots and just fit,
        // while Vase and Icon need 5 and do not.
        const ItemRow rows[] = {
            {"Vase", 2, false, 0},  {"Atlas", 1, false, 0}, {"Icon", 3, true, 2},
            {"Globe", 1, false, 0}, {"Clock", 1, false, 3},
        };
        for (const ItemRow& row : rows)
        {
            DravonHeritageEntry& entry = timeline.m_heritages[timeline.m_heritages.Grow(1, true)];
            entry.m_idName = N(row.Name);
            entry.m_strName = N((std::string("Heritage/") + row.Name).c_str());
            entry.m_slotsToTake = row.Slots;
            entry.m_isUnique = row.Unique;
            entry.m_fuelCount = row.Fuel;
        }
        m_ada = MakeEntity("Ada", 0.0f);
        // The component is attached to Ada, and m_moves is a plain pointer kept for reading what
        // it recorded.
        m_ada->AddComponent(m_moves = new MoveRecorder());
        m_packTable = MakeEntity("PackTable", 5.0f);
        m_stove = MakeEntity("Stove", -7.0f);
        // The config refers to the points by name, so these names must match those given to
        // MakeEntity above.
        m_config.m_packingPoints.Add(N("PackTable"));
        m_config.m_burningPoints.Add(N("Stove"));
    }
    void TearDown() override
    {
        // The manager closes before the scene and the global state are reset. Lua closes after
        // them, since the points' actions belong to script classes that live in its state.
        Manager.Close();
        DravonScene::StartNew();
        GetDravonHeritageManager().Clear();
        GetDravonHeritageConfig().Reset();
        GetDravonGlobalState().GetGameSetup().Clear();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        g_luaWrapper.Close();
        BoxPanelsTest::TearDown();
    }

    DravonItemEntity* MakeEntity(const char* name, float x)
    {
        auto* entity = new DravonItemEntity();
        entity->SetName(name);
        // Hanging the entity under the root puts it in the manager's world; the fixture keeps
        // plain pointers and does not delete them itself.
        entity->SetParent(Manager.GetRootEntity());
        entity->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
        return entity;
    }

    // The container of `mode` in `state` holding `names` on "Chest"; its
    // points' actions carry the tags the panel asks for.
    DravonCollectionContainerComponent* MakeChest(u32 mode, std::initializer_list<const char*> names,
                                                  u32 state = kContainerStateSafe)
    {
        // The container is built on the address of m_config, so mode and items are filled in
        // first. A second call in the same test rewrites the config that the first container also
        // points to.
        m_config.m_containerMode = static_cast<u8>(mode);
        m_config.m_initialHeritages.Clear();
        for (const char* name : names)
            m_config.m_initialHeritages.Add(N(name));
        m_chest = MakeEntity("Chest", 1.0f);
        auto* container = new DravonCollectionContainerComponent(&m_config);
        m_chest->AddComponent(container);
        // Set after attaching, so that the requested state is the one that stands when the panel
        // opens.
        container->m_containerState = state;
        // SetUp gives the points no actions of their own, so tagging must wait until the container
        // is attached; before that this loop would have nothing to tag.
        for (VCDravonItemAction* action : m_packTable->GetActions())
            action->AddTag(N(HeritageManagementUI::kPackingActionTag));
        for (VCDravonItemAction* action : m_stove->GetActions())
            action->AddTag(N(HeritageManagementUI::kBurningActionTag));
        return container;
    }

    // Opens the panel on "Chest" for Ada.
    HeritageManagementUI* OpenPanel()
    {
        DravonUIPanelHeritageManagerParams params;
        params.m_user = m_ada;
        // Null until MakeChest has run, so that call has to come first.
        params.m_item = m_chest;
        params.SilentOpen = 1;
        Screen().OpenPanel(kPanel, &params);
        return Panel<HeritageManagementUI>(kPanel);
    }

    static void Put(const char* name, u32 state)
    {
        // Sets the item's state in the manager directly, without going through a container or the
        // panel.
        GetDravonHeritageManager().PutItemForTesting(N(name), state);
    }
    static u32 StateOf(const char* name) { return GetDravonHeritageManager().GetHeritageState(N(name)); }
    // SetUp resets the config and adds a single timeline, so index 0 is the test's own. The
    // reference lets a test change its values in place.
    static DravonHeritageTimeline& Timeline() { return GetDravonHeritageConfig().GetTimelines()[0]; }
    static void Happen(const char* group, const char* id)
    {
        GetDravonDiary().LogQuestEvent(N(group), N(id), true, 0);
    }

    // The listed items' ids, in order.
    static std::string Listed(const HeritageManagementUI& panel)
    {
        // Joined with commas and no spaces, so a list of two items reads like "Vase,Atlas"; an
        // empty list gives an empty text.
        std::string text;
        for (const HeritageManagementListEntry& entry : panel.GetEntries())
            text += (text.empty() ? "" : ",") + std::string(entry.Entry->m_idName.c_str());
        return text;
    }
    // The index of the listed item `name`; -1 when it is not listed.
    static i32 IndexOf(const HeritageManagementUI& panel, const char* name)
    {
        for (i32 i = 0; i < panel.GetEntries().Size(); ++i)
        {
            if (panel.GetEntries()[i].Entry->m_idName == N(name))
                return i;
        }
        return -1;
    }
    static UIElement* In(UIElement* parent, const char* name)
    {
        // Passes null on, so lookups can be nested, and a missing parent ends as "not shown" in
        // the checks below instead of a crash.
        return parent != nullptr ? parent->FindElementByName(name) : nullptr;
    }
    static bool Shown(const UIElement* element) { return element != nullptr && element->IsVisibleFlag(); }
    static bool Usable(const UIElement* element)
    {
        return element != nullptr && element->IsVisibleFlag() && element->IsEnabledFlag();
    }
    // What a text element shows, as the render side holds it.
    static std::string ShownText(UIElement* element)
    {
        std::u16string shown = u"<no text>";
        if (element != nullptr && element->IsUIText())
        {
            RenderTaskStream::FlushTasks(true);
            uitest::RunOnRenderThread([&] { shown = static_cast<UIText*>(element)->_GetRenderText(); });
        }
        std::string text;
        // Each UTF-16 unit is cut to one byte, so ASCII texts compare correctly but others do not:
        // U+0141 would come out as "A".
        for (char16_t c : shown)
            text += static_cast<char>(c);
        return text;
    }
    static std::string Calls()
    {
        if (!g_luaWrapper.ExecuteString("return table.concat(calls, ',')", 1))
            return "(no calls)";
        // The text is taken before Pop removes the value from the Lua stack. The list itself is
        // not emptied, so a later call returns the earlier entries too, as in "PreparePacking
        // 2,PrepareBurning".
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return text;
    }

    DravonScene* m_scene = nullptr;
    DravonItemEntity* m_ada = nullptr;
    DravonItemEntity* m_packTable = nullptr;
    DravonItemEntity* m_stove = nullptr;
    DravonItemEntity* m_chest = nullptr;
    MoveRecorder* m_moves = nullptr;
    // Containers made by MakeChest keep pointing at this object, so it has to stay alive as long
    // as they are in use.
    DravonCollectionContainerComponentConfig m_config;
    LogCapture m_log;
};
} // namespace heritagepanel
