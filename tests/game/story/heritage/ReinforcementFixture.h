/*
 * Builds a small running game world in which rooms can collapse, and lets a test drive it by hand.
 * SetUp brings up the script state, entity manager, scene, calendar and timeline in that order,
 * and the Add helpers then hang items, rooms, containers and triggers into that world. A test
 * moves the calendar, records diary events and sends game events to a room, then reads the outcome
 * from the room, from script globals or from the manager's pillar count. Nearly all of this state
 * is global, so TearDown clears it or puts back the values that SetUp saved.
 */
#pragma once
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageRecords.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/entities/DravonTriggerTemplates.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/heritage/DravonReinforcementComponent.h"
#include "game/story/heritage/DravonReinforcementComponentConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace reinforcementtest
{
inline NameString N(const char* text)
{
    return NameString(text);
}

// Rooms that can collapse, in a running scene of the entity manager, on a
// calendar the test sets: days of 12 hours (8 to 20), the heritage timeline
// "PillarTimeline" with its default thresholds (AI warning 0.6, containers
// 0.75, reduction 0.5) unless a test drops it. Every room's script class
// "PillarScript" writes what it sees at "UpdateVisualState" into the script
// global `visual`; every room has the action "ClockAction" tagged
// "CollapseProgress", whose begins the global `clockBegun` counts.
class ReinforcementFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VCDravonItemAction::ForgetFailedHooks();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        // The second argument names the base class, so the action class is registered on the line
        // before the script class that builds on it.
        g_luaWrapper.RegisterClass("ClockAction", VCDravonItemAction::kRTTIClassName);
        g_luaWrapper.RegisterClass("PillarScript", DravonReinforcementComponent::kRTTIClassName);
        // Lua can add a method only to a table that exists, so the classes are registered before
        // this chunk runs. UpdateVisualState appends to `visual`, giving entries such as "[true
        // false 0.500]", so a test sees how often and in which order the hook ran, not just its
        // last result.
        ASSERT_TRUE(g_luaWrapper.ExecuteString(R"(
clockBegun = 0
visual = ""
function ClockAction:IsEnabled(user) return true end
function ClockAction:OnBegin(user) clockBegun = clockBegun + 1 end
function PillarScript:UpdateVisualState()
    visual = visual .. string.format("[%s %s %.3f]", tostring(self:IsCollapsing()),
                                     tostring(self:CanBeReinforced()), self:GetCollapseProgress())
end
)"));
        // The scene and the items' root entity depend on this manager, so it starts before the
        // scene and closes after it.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 20.0f, 100.0f, 1.0f), 8.0f));
        DravonScene::StartNew();
        GetDravonDiary().Clear();
        ItemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);

        DravonMainParams& params = GetDravonMainParams();
        // Read before the two assignments below overwrite them; slot 0 is the begin hour and slot
        // 1 the end hour, as TearDown expects.
        m_savedHours[0] = params.m_dayBeginHour;
        m_savedHours[1] = params.m_dayEndHour;
        params.m_dayBeginHour = 8;
        params.m_dayEndHour = 20;
        // The date has to be saved before At() replaces it with day 1.
        m_savedDay = GetDravonCurrentDateTime().m_dayOfWar;
        m_savedProgress = GetDravonCurrentDateTime().m_progress;
        At(1, 0.0f);

        GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N("PillarTimeline");
        DynarraySafe<DravonHeritageTimeline>& timelines = GetDravonHeritageConfig().GetTimelines();
        // Grow's result serves as the index of the new entry. The entry's name must equal the one
        // given to the game setup above, since that name is the link between the two. Timeline()
        // reads entry 0, which relies on the list being empty at this point.
        timelines[timelines.Grow(1, true)].m_timeline = N("PillarTimeline");
        GetDravonHeritageManager().Clear();
        // A baseline taken after Clear, so PillarsReported() is right even if the total does not
        // start at zero.
        m_pillarsBefore = GetDravonHeritageManager().GetTotalReinforcedPillarsCount();

        Config.SetLuaClassName("PillarScript");
        Config.m_endangeredByEventGroupId = N("Quake");
        Config.m_endangeredByEvent = N("CracksInCellar");
        // 24 hours are two full days of the 12-hour calendar set above.
        Config.m_collapseTimeHours = 24.0f;
        Config.m_initialRoomCollapseStatus = 0.0f;
    }
    void TearDown() override
    {
        // The scene goes first, while the manager that holds its entities is still open. The
        // script state closes near the end because rooms and clock actions are backed by script
        // classes and are destroyed before that.
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        RenderTaskStream::FlushTasks(true);
        GetDravonDiary().Clear();
        GetDravonHeritageManager().Clear();
        GetDravonHeritageConfig().Reset();
        GetDravonGlobalState().GetGameSetup().Clear();
        GetDravonMainParams().m_dayBeginHour = m_savedHours[0];
        GetDravonMainParams().m_dayEndHour = m_savedHours[1];
        GetDravonCurrentDateTime().m_dayOfWar = m_savedDay;
        GetDravonCurrentDateTime().m_progress = m_savedProgress;
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
    }

    // Only writes the calendar and sends no event. A test that wants a room to react follows it
    // with Send(), as CollapsingRoom does.
    static void At(u32 day, float progress)
    {
        GetDravonCurrentDateTime().m_dayOfWar = day;
        GetDravonCurrentDateTime().m_progress = progress;
    }
    // The diary dates the entry itself, so call At() first if the day of the event matters.
    static void Happen(const char* group, const char* event)
    {
        GetDravonDiary().AddQuestEntry(nullptr, N(group), N(event), 0);
    }
    static bool HasHappened(const char* group, const char* event)
    {
        // An event of the present day is zero days old and counts as happened; a negative result
        // stands for an event the diary does not have.
        return GetDravonDiary().GetDaysFromEvent(N(group), N(event)) >= 0;
    }
    // The entity must be a game entity, because the result of From() is used without a check.
    static void Send(Entity& entity, i32 eventId)
    {
        DravonGameEntity::From(&entity)->SendGameEvent(eventId, nullptr, false);
    }
    static DravonHeritageTimeline& Timeline() { return GetDravonHeritageConfig().GetTimelines()[0]; }
    // Changes only the name in the game setup. The configured timeline stays in the list, but no
    // entry carries the new name.
    static void DropTimeline()
    {
        GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N("NoHeritage");
    }

    // An item entity named `name` under the scene root, in the scene's item
    // list.
    DravonItemEntity& AddItem(const char* name, Entity* parent = nullptr)
    {
        // Callers get a reference and never delete it; the entity stays in the tree and in the
        // scene's list until TearDown.
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&ItemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetParent(parent != nullptr ? parent : GetEntityManager().GetRootEntity());
        GetRunningDravonScene()->AddItemEntity(entity);
        return *entity;
    }
    // A room of `config` (the fixture's by default) with its clock action.
    DravonReinforcementComponent&
    AddRoom(const char* name, DravonReinforcementComponentConfig* config = nullptr, bool withClock = true)
    {
        DravonItemEntity& room = AddItem(name);
        if (withClock)
        {
            // The action and its tag are in place before the room component joins the entity, so
            // the component meets a finished host.
            VCDravonItemAction* clock = room.AddAction("ClockAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
            EXPECT_NE(clock, nullptr);
            if (clock != nullptr)
                clock->AddTag(N("CollapseProgress"));
        }
        // Both branches are lvalues of one type, so no copy is made: the component comes from the
        // caller's own configuration object, which therefore has to outlive it.
        DravonComponent* component = (config != nullptr ? *config : Config).CreateComponent(0);
        room.AddComponent(component);
        return *static_cast<DravonReinforcementComponent*>(component);
    }
    static DravonItemEntity& HostOf(const DravonReinforcementComponent& room)
    {
        // The component must already be on an entity. The dynamic_cast crosses from the host
        // interface to Entity, and From() then narrows that to an item.
        return *DravonItemEntity::From(dynamic_cast<Entity*>(room.GetHost()));
    }
    // A collection container on the entity `name`; with `onChild`, on a
    // child of it.
    DravonCollectionContainerComponent& AddContainer(const char* name, bool onChild = false)
    {
        DravonItemEntity& holder = AddItem(name);
        // The given name stays on the outer entity while the component sits on "Shelf", so a
        // search by name reaches the container only by looking into children.
        DravonItemEntity& host = onChild ? AddItem("Shelf", &holder) : holder;
        // Written on each call, so a test that changed the mode in the shared configuration still
        // gets a collection container here.
        ContainerConfig.m_containerMode = static_cast<u8>(kContainerModeCollection);
        DravonComponent* component = ContainerConfig.CreateComponent(0);
        host.AddComponent(component);
        return *static_cast<DravonCollectionContainerComponent*>(component);
    }
    DravonTriggerEntity& AddTrigger(const char* name)
    {
        // Unlike AddItem, this goes through the manager's in-game creation and does not enter the
        // scene's item list.
        Entity* made = GetEntityManager()._CreateEntityInGame(&TriggerTemplate, nullptr, Matrix::ONE, 0,
                                                              SafePointer<Player>());
        DravonTriggerEntity* trigger = DravonTriggerEntity::From(made);
        EXPECT_NE(trigger, nullptr);
        trigger->SetName(name);
        return *trigger;
    }
    // A room that started collapsing on `day` at `progress`.
    DravonReinforcementComponent& CollapsingRoom(const char* name, u32 day, float progress,
                                                 DravonReinforcementComponentConfig* config = nullptr)
    {
        // The order matters: the event is in the diary before the room exists, and the new time is
        // set before the day begin is sent. A `config` that waits for another event than this one
        // fails the state check below.
        Happen("Quake", "CracksInCellar");
        DravonReinforcementComponent& room = AddRoom(name, config);
        At(day, progress);
        Send(HostOf(room), DRAVON_EVENT_DAYBEGIN);
        EXPECT_EQ(room.m_collapseState, kCollapseStateCollapsing);
        return room;
    }
    // A configuration that lives as long as the test's entities.
    DravonReinforcementComponentConfig& NewConfig()
    {
        // The vector holds pointers, so its growth moves those and leaves earlier references
        // valid.
        Configs.push_back(std::make_unique<DravonReinforcementComponentConfig>());
        return *Configs.back();
    }
    static std::string ScriptString(const char* global)
    {
        const std::string chunk = std::string("return ") + global;
        // Runs a chunk such as "return visual" and asks for one result on the stack. On failure
        // nothing is popped and the text "(error)" comes back, on which ScriptNumber's stoi
        // throws.
        if (!g_luaWrapper.ExecuteString(chunk.c_str(), 1))
            return "(error)";
        const char* text = g_luaWrapper.ToString(-1);
        // Copied before the Pop, because Lua owns the characters and may free them once the value
        // has left the stack. A nil global gives an empty string.
        std::string value = text != nullptr ? text : "";
        g_luaWrapper.Pop(1);
        return value;
    }
    static i32 ScriptNumber(const char* global) { return std::stoi(ScriptString(global)); }
    u32 PillarsReported() const
    {
        return GetDravonHeritageManager().GetTotalReinforcedPillarsCount() - m_pillarsBefore;
    }

    // Declared first, destroyed last: the entities use them.
    DravonItemEntityTemplate ItemTemplate;
    DravonTriggerTemplate TriggerTemplate;
    DravonReinforcementComponentConfig Config;
    DravonCollectionContainerComponentConfig ContainerConfig;
    // Configurations of single tests that must outlive their rooms.
    std::vector<std::unique_ptr<DravonReinforcementComponentConfig>> Configs;

private:
    u32 m_savedHours[2] = {};
    u32 m_savedDay = 0;
    float m_savedProgress = 0.0f;
    u32 m_pillarsBefore = 0;
};
} // namespace reinforcementtest
