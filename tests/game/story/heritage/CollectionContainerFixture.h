#pragma once
#include "../../entities/components/SpawnComponentsFixture.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageRecords.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "script/LuaWrapper.h"

#include <string>

// Collection containers on item entities of a running scene, made from one
// configuration whose script class "TestContainer" writes the calls it
// hears into the script list "calls" (and keeps its component as the
// global "container"). The heritage timeline "ContainerTimeline" is the
// running game's; the heritage manager, the diary and the calendar start
// empty on day 1. Item entities are made from one item template, which is
// also the graphics configuration's dropped-item box ("TestDroppedBox").
namespace containertest
{
inline NameString N(const char* text)
{
    return NameString(text);
}

class CollectionContainerTest : public spawntest::SpawnComponentsTest
{
protected:
    void SetUp() override
    {
        SpawnComponentsTest::SetUp();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass("TestContainer", DravonCollectionContainerComponent::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "calls = {}\n"
            "function TestContainer:OnAddToHost() calls[#calls + 1] = 'OnAddToHost' end\n"
            "function TestContainer:OnRemoveFromHost() end\n"
            "function TestContainer:InitCollectionContainer() container = self calls[#calls + 1] = 'Init' "
            "end\n"
            "function TestContainer:Update() calls[#calls + 1] = 'Update' end\n"
            "function TestContainer:UpdateContainerAfterLoad() calls[#calls + 1] = 'AfterLoad' end\n"));
        ReadRandomMWCSeed(m_seedZ, m_seedW);
        GetDravonDiary().Clear();
        GetDravonGlobalState().SetCurrentDay(1);
        GetDravonHeritageManager().Clear();
        GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N("ContainerTimeline");
        DynarraySafe<DravonHeritageTimeline>& timelines = GetDravonHeritageConfig().GetTimelines();
        DravonHeritageTimeline& timeline = timelines[timelines.Grow(1, true)];
        timeline.m_timeline = N("ContainerTimeline");
        m_savedBoxTemplate = GetDravonGraphicsConfig().m_droppedItemTemplate;
        GetDravonGraphicsConfig().m_droppedItemTemplate = N("TestDroppedBox");
        auto made = std::make_unique<DravonItemEntityTemplate>();
        made->SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        Enter(made.get(), "TestDroppedBox");
        m_itemTemplate = made.get();
        Templates.push_back(std::move(made));
        m_config.SetLuaClassName("TestContainer");
    }

    void TearDown() override
    {
        SpawnComponentsTest::TearDown();
        GetDravonItemConfig().GetEntries().Free();
        GetDravonGraphicsConfig().m_droppedItemTemplate = m_savedBoxTemplate;
        GetDravonHeritageConfig().Reset();
        GetDravonHeritageManager().Clear();
        GetDravonGlobalState().GetGameSetup().Clear();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        SeedRandomMWC(m_seedZ, m_seedW);
        g_luaWrapper.Close();
    }

    // An item entity of the scene.
    DravonItemEntity* Item(const char* name, float x = 0.0f)
    {
        return DravonItemEntity::From(Place(m_itemTemplate, name, spawntest::At(x, 0.0f, 0.0f)));
    }

    // A container of the fixture's configuration on a new item entity.
    DravonCollectionContainerComponent* Container(const char* hostName = "Crate")
    {
        DravonItemEntity* host = Item(hostName);
        if (host == nullptr)
            return nullptr;
        auto* container = static_cast<DravonCollectionContainerComponent*>(m_config.CreateComponent(0));
        host->AddComponent(container);
        return container;
    }

    // A heritage entry of the timeline burning into `fuelCount` items.
    static void Entry(const char* id, i32 fuelCount = 0)
    {
        DravonHeritageTimeline& timeline = GetDravonHeritageConfig().GetTimelines()[0];
        DravonHeritageEntry& entry = timeline.m_heritages[timeline.m_heritages.Grow(1, true)];
        entry.m_idName = N(id);
        entry.m_fuelCount = fuelCount;
    }

    // An item of the item configuration (emptied at the end).
    static void DefineItem(const char* name)
    {
        DravonItemElementConfig definition;
        definition.m_name = N(name);
        GetDravonItemConfig().GetEntries().Add(definition);
    }

    static void Put(const char* id, u32 state) { GetDravonHeritageManager().PutItemForTesting(N(id), state); }
    static u32 StateOf(const char* id) { return GetDravonHeritageManager().GetHeritageState(N(id)); }
    static void Happen(const char* group, const char* id)
    {
        GetDravonDiary().LogQuestEvent(N(group), N(id), true, 0);
    }
    // How many times the diary recorded the event.
    int Raised(const char* group, const char* id) const
    {
        return Log.Count(std::string("NEW DIARY ENTRY: [") + group + "] [" + id + "]");
    }

    static std::string Heritages(const DravonCollectionContainerComponent& container)
    {
        std::string text;
        for (const NameString& id : container.GetHeritages())
            text += (text.empty() ? "" : ",") + std::string(id.c_str());
        return text;
    }

    static std::string Calls()
    {
        if (!g_luaWrapper.ExecuteString("return table.concat(calls, ',')", 1))
            return "(no calls)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return text;
    }
    static void ClearCalls() { g_luaWrapper.ExecuteString("calls = {}"); }

    DravonCollectionContainerComponentConfig m_config;
    DravonItemEntityTemplate* m_itemTemplate = nullptr;

private:
    NameString m_savedBoxTemplate;
    u32 m_seedZ = 0;
    u32 m_seedW = 0;
};
} // namespace containertest
