// A room that can collapse: its collapse clock, the day begin that starts it,
// the warnings and endangered containers as it runs, the collapse with its
// spread to other rooms, and reinforcing.
#include "ReinforcementFixture.h"

#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "support/LogCapture.h"

namespace reinforcementtest
{
namespace
{
using Reinforcement = ReinforcementFixture;

// The first line containing the text decides: if it has another severity or channel the answer is
// false, even when a later line would match. The text should therefore be specific enough to occur
// in one message only.
bool HasError(const LogCapture& log, const std::string& text, u8 channel)
{
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find(text) != std::string::npos)
            return line.severity == kLogError && line.channel == channel;
    }
    return false;
}

// "Key" per property in order, "Key#flags" when flagged.
std::string Keys(const char* className)
{
    // A class that is not registered gives a readable text instead of a crash, so the comparison
    // fails with a clear message.
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(className);
    if (record == nullptr)
        return "(no class)";
    std::string keys;
    for (const RTTIProperty* property : record->GetProperties())
    {
        // The separator goes in front of every key but the first, which is recognised by the
        // string still being empty.
        keys += keys.empty() ? "" : "|";
        keys += property->GetName();
        if (property->GetFlags() != 0)
            keys += "#" + std::to_string(property->GetFlags());
    }
    return keys;
}
} // namespace

// Pins the property names, their order and their flags as one string per class. The component's
// four running values carry flag 2 and the configuration's properties carry none, so a renamed,
// moved or newly flagged property shows up as a mismatch.
TEST(ReinforcementRecords, PropertiesKeepTheirNamesOrderAndSavedFlags)
{
    EXPECT_EQ(Keys(DravonReinforcementComponentConfig::kRTTIClassName),
              "Endangered collection containers|Endangered by event groupId|Endangered by event|"
              "Collapse time (hours)|Initial room collapse status (0-1)|AI Warning trigger name|"
              "On collapse event groupId|On collapse by event");
    EXPECT_EQ(
        Keys(DravonReinforcementComponent::kRTTIClassName),
        "Collapse state#2|Collapse start day#2|Collapse start time#2|Bonus progress, based on initial#2");
    DravonReinforcementComponentConfig config;
    EXPECT_STREQ(config.GetClassName(), "DravonReinforcementComponentConfig");
    EXPECT_EQ(config.m_collapseTimeHours, 0.0f);
    EXPECT_EQ(config.m_initialRoomCollapseStatus, 0.0f);
}

// One row of the progress table: the room's stored start and bonus, the moment at which it is
// read, the configured duration and the result.
struct ProgressCase
{
    const char* what;
    u32 state;
    u32 startDay;
    float startTime;
    float bonus;
    u32 day;
    // The time of day as a fraction from 0 to 1, passed to At together with the day; the collapse
    // progress is the expected value.
    float progress;
    float collapseHours;
    float expected;
};

TEST_F(Reinforcement, ProgressRunsOnTheGameDaysHoursFromTheStoredStart)
{
    // Days of 12 hours.
    const ProgressCase cases[] = {
        {"same day", kCollapseStateCollapsing, 2, 0.25f, 0.0f, 2, 0.75f, 24.0f, 0.25f},
        {"a day and a quarter, with bonus", kCollapseStateCollapsing, 2, 0.25f, 0.1f, 3, 0.5f, 24.0f, 0.725f},
        {"reinforced keeps running", kCollapseStateReinforced, 4, 0.5f, 0.3f, 5, 0.5f, 12.0f, 1.3f},
        {"earlier hour of a later day", kCollapseStateCollapsing, 1, 0.75f, 0.0f, 2, 0.25f, 12.0f, 0.5f},
        {"stable reads 0", kCollapseStateStable, 1, 0.0f, 0.5f, 3, 0.5f, 12.0f, 0.0f},
        {"collapsed reads 0", kCollapseStateCollapsed, 1, 0.0f, 0.5f, 3, 0.5f, 12.0f, 0.0f},
        {"no collapse time collapses at once", kCollapseStateCollapsing, 3, 0.5f, 0.0f, 3, 0.5f, 0.0f, 1.0f},
        {"negative collapse time too", kCollapseStateReinforced, 3, 0.5f, 0.2f, 4, 0.1f, -6.0f, 1.0f},
    };
    DravonReinforcementComponent& room = AddRoom("Cellar");
    for (const ProgressCase& c : cases)
    {
        // The room was made before the loop and still follows this value, so it reads its
        // configuration at each query and keeps no copy of the duration.
        Config.m_collapseTimeHours = c.collapseHours;
        room.m_collapseState = c.state;
        room.m_collapseStartDay = c.startDay;
        room.m_collapseStartTime = c.startTime;
        room.m_bonusProgress = c.bonus;
        At(c.day, c.progress);
        EXPECT_FLOAT_EQ(room.GetCollapseProgress(), c.expected) << c.what;
    }
}

// The event alone changes nothing: the room looks at it when a day begins. So the first day begin
// leaves it stable, the second starts the clock, and the third finds it running.
TEST_F(Reinforcement, DayBeginStartsTheClockOnlyOnceTheEndangeringEventHasHappened)
{
    Config.m_initialRoomCollapseStatus = 0.2f;
    DravonReinforcementComponent& room = AddRoom("Cellar");
    DravonItemEntity& host = HostOf(room);
    EXPECT_TRUE(host.HasTag("Reinforcement"));

    At(2, 0.0f);
    Send(host, DRAVON_EVENT_DAYBEGIN);
    EXPECT_EQ(room.m_collapseState, kCollapseStateStable);
    EXPECT_FALSE(host.HasTag("RoomCollapsing"));
    EXPECT_EQ(ScriptNumber("clockBegun"), 0);

    Happen("Quake", "CracksInCellar");
    At(3, 0.0f);
    LogCapture log;
    Send(host, DRAVON_EVENT_DAYBEGIN);
    EXPECT_EQ(room.m_collapseState, kCollapseStateCollapsing);
    EXPECT_EQ(room.m_collapseStartDay, 3u);
    EXPECT_EQ(room.m_collapseStartTime, 0.0f);
    // The configured initial status is taken over as the bonus, so the room starts at 0.2 instead
    // of 0. One day later 12 / 24 hours have been added, which gives the 0.700 in the last visual
    // row below.
    EXPECT_FLOAT_EQ(room.m_bonusProgress, 0.2f);
    EXPECT_TRUE(host.HasTag("RoomCollapsing"));
    EXPECT_TRUE(
        log.Contains("[DravonReinforcementComponent] Component Cellar started collapsing on 3/0.000000"))
        << log.All();
    EXPECT_EQ(ScriptNumber("clockBegun"), 1);

    // The next morning the clock runs on: not begun again, start kept.
    At(4, 0.0f);
    Send(host, DRAVON_EVENT_DAYBEGIN);
    EXPECT_EQ(room.m_collapseStartDay, 3u);
    EXPECT_EQ(ScriptNumber("clockBegun"), 1);
    // Each day begin shows the state; the script reads the rows.
    EXPECT_EQ(ScriptString("visual"), "[false false 0.000][true true 0.200][true true 0.700]");
}

// Each room has one container name that leads nowhere and a trigger name that is either unknown or
// belongs to a plain item. All of it is reported as errors, and the clock starts regardless.
TEST_F(Reinforcement, MissingPiecesAreReportedAndSkipped)
{
    AddItem("Wardrobe"); // an item, not a trigger
    struct Case
    {
        const char* room;
        const char* triggerName;
        const char* error;
    };
    const Case cases[] = {
        {"Pantry", "Nowhere",
         "[DravonReinforcementComponent] Trigger Nowhere not found, but associated with Pantry"},
        {"Larder", "Wardrobe",
         "[DravonReinforcementComponent] Trigger Wardrobe is not a trigger (associated with Larder)"},
    };
    Happen("Quake", "CracksInCellar");
    for (const Case& c : cases)
    {
        DravonReinforcementComponentConfig* config = &NewConfig();
        config->m_endangeredByEventGroupId = N("Quake");
        config->m_endangeredByEvent = N("CracksInCellar");
        config->m_collapseTimeHours = 12.0f;
        config->m_aiWarningTriggerName = N(c.triggerName);
        config->m_endangeredCollectionContainers.Add(N("LostChest"));
        At(1, 0.0f);
        // Has to exist before AddRoom, since the missing container is already reported while the
        // room is being set up and the trigger only at the day begin.
        LogCapture log;
        DravonReinforcementComponent& room = AddRoom(c.room, config, false);
        EXPECT_TRUE(
            HasError(log,
                     std::string("[DravonReinforcementComponent] Heritage container LostChest not found, "
                                 "but listed as endangered by ") +
                         c.room,
                     kChannelResources))
            << log.All();
        Send(HostOf(room), DRAVON_EVENT_DAYBEGIN);
        EXPECT_TRUE(HasError(log, c.error, kChannelResources)) << log.All();
        EXPECT_TRUE(
            HasError(log, "Action with tag CollapseProgress not found on DravonReinforcementComponent host",
                     kChannelGeneral))
            << log.All();
        // It runs all the same, with no trigger to warn.
        EXPECT_EQ(room.m_collapseState, kCollapseStateCollapsing) << c.room;
        // 0.7 of a 12 hour day is 8.4 hours, and 8.4 / 12 gives a progress of 0.7, enough for the
        // warning. The host is tagged even though there is no trigger to tag with it.
        At(1, 0.7f);
        Send(HostOf(room), DRAVON_EVENT_UPDATE);
        EXPECT_TRUE(HostOf(room).HasTag("Unsafe")) << c.room;
    }
}

// The thresholds come from the heritage timeline, the one for the warning lying below the one for
// the containers. With 24 hours to collapse and a start at 1/0.0, each day adds 0.5, so the three
// moments give 0.5, 0.625 and 0.8.
TEST_F(Reinforcement, RisingProgressWarnsTheAIOnceAndEndangersSafeContainers)
{
    DravonTriggerEntity& trigger = AddTrigger("CellarDoor");
    DravonCollectionContainerComponent& chest = AddContainer("Chest");
    // This container sits on a child of the entity, so the room has to search below the named
    // entity to find it.
    DravonCollectionContainerComponent& shelf = AddContainer("Cupboard", true);
    DravonCollectionContainerComponent& flooded = AddContainer("Barrel");
    // Only a safe container may become endangered. A flooded one must keep its state, or the
    // warning would replace a worse condition with a milder one.
    flooded.m_containerState = kContainerStateFlooded;
    Config.m_aiWarningTriggerName = N("CellarDoor");
    for (const char* name : {"Chest", "Cupboard", "Barrel"})
        Config.m_endangeredCollectionContainers.Add(N(name));
    DravonReinforcementComponent& room = CollapsingRoom("Cellar", 1, 0.0f);
    DravonItemEntity& host = HostOf(room);

    // Progress 0.5: below both thresholds.
    At(2, 0.0f);
    Send(host, DRAVON_EVENT_UPDATE);
    EXPECT_FALSE(host.HasTag("Unsafe"));
    EXPECT_FALSE(trigger.HasTag(N("Unsafe")));

    // 0.625: the AI warning, logged once.
    LogCapture log;
    At(2, 0.25f);
    // Two updates at the same moment: the tag stays, and the count of 1 below shows that the
    // second update did not mark the trigger again.
    Send(host, DRAVON_EVENT_UPDATE);
    Send(host, DRAVON_EVENT_UPDATE);
    EXPECT_TRUE(host.HasTag("Unsafe"));
    EXPECT_TRUE(trigger.HasTag(N("Unsafe")));
    EXPECT_EQ(
        log.Count(
            "[DravonReinforcementComponent] Marked trigger CellarDoor as unsafe due to Cellar collapse"),
        1)
        << log.All();
    EXPECT_EQ(chest.GetContainerState(), kContainerStateSafe);

    // Above 0.75: the safe containers, found on the entity or its children.
    At(2, 0.6f);
    // The script string grows with every visual update, so the text so far is kept and only what
    // this one update appends is compared: two rows for three listed containers, because the
    // flooded one is left alone.
    const std::string before = ScriptString("visual");
    Send(host, DRAVON_EVENT_UPDATE);
    EXPECT_EQ(chest.GetContainerState(), kContainerStateEndangered);
    EXPECT_EQ(shelf.GetContainerState(), kContainerStateEndangered);
    EXPECT_EQ(flooded.GetContainerState(), kContainerStateFlooded);
    // One visual update per container endangered.
    EXPECT_EQ(ScriptString("visual"), before + "[true true 0.800][true true 0.800]");
}

// Without a timeline both thresholds read as 0, and the progress has to be above them. A stable
// room reads exactly 0 and stays untagged, while the smallest progress of a running clock is
// enough for warning and containers alike.
TEST_F(Reinforcement, WithoutHeritageTimelineAnyRunningClockWarnsButStableRoomsStayUntagged)
{
    DropTimeline();
    DravonCollectionContainerComponent& chest = AddContainer("Chest");
    Config.m_endangeredCollectionContainers.Add(N("Chest"));
    DravonReinforcementComponent& stable = AddRoom("Attic");
    Send(HostOf(stable), DRAVON_EVENT_UPDATE);
    EXPECT_FALSE(HostOf(stable).HasTag("Unsafe"));
    EXPECT_EQ(chest.GetContainerState(), kContainerStateSafe);

    DravonReinforcementComponent& room = CollapsingRoom("Cellar", 1, 0.0f);
    // 0.01 of a day is 0.12 hours, and 0.12 / 24 is a progress of 0.005, just above 0.
    At(1, 0.01f);
    Send(HostOf(room), DRAVON_EVENT_UPDATE);
    EXPECT_TRUE(HostOf(room).HasTag("Unsafe"));
    EXPECT_EQ(chest.GetContainerState(), kContainerStateEndangered);

    // Once collapsed it reads 0 again and is not tagged anew.
    At(3, 0.0f);
    // Two full days are 24 hours, so the progress is 1 and the end of the day brings the collapse,
    // which also takes the Unsafe tag off.
    Send(HostOf(room), DRAVON_EVENT_ONENDDAYORNIGHT);
    ASSERT_EQ(room.m_collapseState, kCollapseStateCollapsed);
    Send(HostOf(room), DRAVON_EVENT_UPDATE);
    EXPECT_FALSE(HostOf(room).HasTag("Unsafe"));
}

// Collapsing is decided at the end of a day or night, not in the update. The initial 0.5 counts as
// bonus, and with 12 hours to collapse each quarter of a day adds 0.25, so the clock that started
// at 1/0.25 is full at 1/0.75.
TEST_F(Reinforcement, HalfCollapsedRoomCollapsesAtTheFirstEndOfDayHalfADayOn)
{
    DravonTriggerEntity& trigger = AddTrigger("CellarDoor");
    DravonCollectionContainerComponent& chest = AddContainer("Chest");
    chest.AddHeritage(N("OldMap"));
    GetDravonHeritageManager().PutItemForTesting(N("OldMap"), 3);
    Config.m_aiWarningTriggerName = N("CellarDoor");
    Config.m_endangeredCollectionContainers.Add(N("Chest"));
    // Set before CollapsingRoom is called, since the room takes its bonus from this value when its
    // clock is started.
    Config.m_initialRoomCollapseStatus = 0.5f;
    Config.m_collapseTimeHours = 12.0f;
    DravonReinforcementComponent& room = CollapsingRoom("Cellar", 1, 0.25f);
    DravonItemEntity& host = HostOf(room);
    At(1, 0.5f);
    Send(host, DRAVON_EVENT_UPDATE);
    ASSERT_TRUE(host.HasTag("Unsafe"));
    ASSERT_TRUE(trigger.HasTag(N("Unsafe")));

    // 0.45 of a day has passed: 0.5 + 0.45 is 0.95, so this end of day leaves the room standing.
    At(1, 0.7f);
    Send(host, DRAVON_EVENT_ONENDDAYORNIGHT);
    EXPECT_EQ(room.m_collapseState, kCollapseStateCollapsing);

    LogCapture log;
    // 0.5 + 0.5 is exactly 1, and that is already enough.
    At(1, 0.75f);
    Send(host, DRAVON_EVENT_ONENDDAYORNIGHT);
    EXPECT_EQ(room.m_collapseState, kCollapseStateCollapsed);
    EXPECT_TRUE(log.Contains("[DravonReinforcementComponent] Component Cellar collapsed on 1/0.750000"))
        << log.All();
    EXPECT_EQ(chest.GetContainerState(), kContainerStateDestroyed);
    // The collapse destroys the container and empties it, and the item that was inside moves from
    // state 3 to 10 in the heritage manager.
    EXPECT_EQ(chest.GetHeritageCount(), 0u);
    EXPECT_EQ(GetDravonHeritageManager().GetHeritageState(N("OldMap")), 10u);
    EXPECT_FALSE(host.HasTag("RoomCollapsing"));
    EXPECT_FALSE(host.HasTag("Unsafe"));
    EXPECT_FALSE(trigger.HasTag(N("Unsafe")));
    EXPECT_TRUE(host.HasTag("Reinforcement"));

    // Collapsed is final: later days and updates change nothing.
    At(2, 0.0f);
    // The endangering event is not consulted again for a fallen room, and since the progress now
    // reads 0 the update has no reason to tag the room or its trigger.
    Send(host, DRAVON_EVENT_DAYBEGIN);
    Send(host, DRAVON_EVENT_UPDATE);
    Send(host, DRAVON_EVENT_ONENDDAYORNIGHT);
    EXPECT_EQ(room.m_collapseState, kCollapseStateCollapsed);
    EXPECT_FALSE(host.HasTag("Unsafe"));
    EXPECT_FALSE(trigger.HasTag(N("Unsafe")));
    EXPECT_EQ(room.GetCollapseProgress(), 0.0f);
}

// The collapse spreads from the room to the others in the same call. Kitchen is stable and its
// event has happened, so it starts. Attic is stable but its event is still to come, and Hall's
// event has happened but its clock is already running, so both stay as they are.
TEST_F(Reinforcement, CollapseRaisesItsEventAndSpreadsOnlyToStableRoomsWhoseEventHasHappened)
{
    // With no collapse time the progress is 1 at once, so the first end of the day is enough and
    // no time has to pass.
    Config.m_collapseTimeHours = 0.0f;
    Config.m_onCollapseEventGroupId = N("Quake");
    Config.m_onCollapseEvent = N("CellarFell");
    DravonReinforcementComponentConfig& neighbour = NewConfig();
    neighbour.m_endangeredByEventGroupId = N("Quake");
    neighbour.m_endangeredByEvent = N("WallsShake");
    neighbour.m_collapseTimeHours = 24.0f;
    DravonReinforcementComponentConfig& distant = NewConfig();
    distant.m_endangeredByEventGroupId = N("Quake");
    distant.m_endangeredByEvent = N("RoofCaves");
    distant.m_collapseTimeHours = 24.0f;
    Happen("Quake", "WallsShake");

    DravonReinforcementComponent& kitchen = AddRoom("Kitchen", &neighbour);
    DravonReinforcementComponent& attic = AddRoom("Attic", &distant);
    DravonReinforcementComponent& hall = AddRoom("Hall", &neighbour);
    hall.m_collapseState = kCollapseStateReinforced;
    // A start day different from the current one, so that a restart of Hall's clock would be
    // noticed.
    hall.m_collapseStartDay = 1;
    // There is no call to At in this test: CollapsingRoom also sets the game time to the given
    // start, which is why Kitchen's clock below begins at 2/0.5.
    DravonReinforcementComponent& cellar = CollapsingRoom("Cellar", 2, 0.5f);

    LogCapture log;
    // Sent to Cellar alone, so changes in the other rooms can come only from the spread.
    Send(HostOf(cellar), DRAVON_EVENT_ONENDDAYORNIGHT);
    EXPECT_EQ(cellar.m_collapseState, kCollapseStateCollapsed);
    EXPECT_TRUE(HasHappened("Quake", "CellarFell"));
    EXPECT_EQ(kitchen.m_collapseState, kCollapseStateCollapsing);
    EXPECT_EQ(kitchen.m_collapseStartDay, 2u);
    EXPECT_FLOAT_EQ(kitchen.m_collapseStartTime, 0.5f);
    EXPECT_TRUE(HostOf(kitchen).HasTag("RoomCollapsing"));
    EXPECT_EQ(attic.m_collapseState, kCollapseStateStable);
    EXPECT_EQ(hall.m_collapseState, kCollapseStateReinforced);
    EXPECT_EQ(hall.m_collapseStartDay, 1u);
    EXPECT_EQ(log.Count("started collapsing due"), 1) << log.All();
    EXPECT_TRUE(log.Contains(
        "[DravonReinforcementComponent] Component Kitchen started collapsing due Cellar collapse"));
}

// Kitchen meets both conditions for the spread here, being stable with its event already in the
// diary. It stays stable because Cellar's configuration names no collapse event, and the spread
// depends on having one.
TEST_F(Reinforcement, CollapseWithoutEventNeitherRecordsNorSpreads)
{
    Config.m_collapseTimeHours = 0.0f;
    DravonReinforcementComponentConfig& neighbour = NewConfig();
    neighbour.m_endangeredByEventGroupId = N("Quake");
    neighbour.m_endangeredByEvent = N("WallsShake");
    Happen("Quake", "WallsShake");
    DravonReinforcementComponent& kitchen = AddRoom("Kitchen", &neighbour);
    DravonReinforcementComponent& cellar = CollapsingRoom("Cellar", 2, 0.5f);
    // Counted after WallsShake was recorded, so equality below means that the collapse itself
    // added nothing to the diary.
    const i32 entriesBefore = GetDravonDiary().GetEntries().Size();

    Send(HostOf(cellar), DRAVON_EVENT_ONENDDAYORNIGHT);
    EXPECT_EQ(cellar.m_collapseState, kCollapseStateCollapsed);
    EXPECT_EQ(kitchen.m_collapseState, kCollapseStateStable);
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), entriesBefore);
}

// Reinforcing takes the current progress, subtracts the timeline's reduction, stores the rest as
// the new bonus and restarts the clock at the present moment. Here 0.8 - 0.5 leaves 0.3, and since
// no time has passed since the restart, the progress reads 0.3 as well.
TEST_F(Reinforcement, ReinforcingSetsTheClockBackAndReportsEachPillar)
{
    DravonTriggerEntity& trigger = AddTrigger("CellarDoor");
    DravonCollectionContainerComponent& chest = AddContainer("Chest");
    Config.m_aiWarningTriggerName = N("CellarDoor");
    Config.m_endangeredCollectionContainers.Add(N("Chest"));
    DravonReinforcementComponent& room = CollapsingRoom("Cellar", 1, 0.0f);
    DravonItemEntity& host = HostOf(room);
    At(2, 0.6f); // progress 0.8
    Send(host, DRAVON_EVENT_UPDATE);
    ASSERT_EQ(chest.GetContainerState(), kContainerStateEndangered);

    LogCapture log;
    // Through the script row, as the content's scripts call it.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("function PillarScript:Reinforce() self:MarkReinforced() end"));
    g_luaWrapper.CallClassMethod(0, 0, &room, "PillarScript", "Reinforce");
    EXPECT_EQ(room.m_collapseState, kCollapseStateReinforced);
    // A reinforced room no longer counts as one that can be reinforced, yet its clock still runs,
    // so IsCollapsing stays true. MarkReinforced itself goes by the running clock and accepts the
    // room again further down.
    EXPECT_FALSE(room.CanBeReinforced());
    EXPECT_TRUE(room.IsCollapsing());
    EXPECT_EQ(room.m_collapseStartDay, 2u);
    EXPECT_FLOAT_EQ(room.m_collapseStartTime, 0.6f);
    EXPECT_FLOAT_EQ(room.m_bonusProgress, 0.3f);
    EXPECT_FLOAT_EQ(room.GetCollapseProgress(), 0.3f);
    // The new progress of 0.3 is below the threshold for containers, so the endangered one is
    // released, and the warning tags go in the same step.
    EXPECT_EQ(chest.GetContainerState(), kContainerStateSafe);
    EXPECT_TRUE(host.HasTag("RoomReinforcement"));
    EXPECT_FALSE(host.HasTag("Unsafe"));
    EXPECT_FALSE(trigger.HasTag(N("Unsafe")));
    EXPECT_TRUE(trigger.HasTag(N("RoomReinforcement")));
    EXPECT_EQ(PillarsReported(), 1u);
    EXPECT_TRUE(
        log.Contains("[Heritage] Reinforced Cellar - progress reduced by 0.500000 from 0.800000 to 0.300000"))
        << log.All();

    // Reinforced again later: the reduction applies again, clamped at 0,
    // and another pillar is reported.
    At(2, 0.8f); // 0.3 + 0.1
    // 0.2 of a day since the restart adds 2.4 / 24, or 0.1, to the bonus of 0.3. Subtracting 0.5
    // from 0.4 would give -0.1, which is held at 0.
    room.MarkReinforced();
    EXPECT_EQ(room.m_bonusProgress, 0.0f);
    EXPECT_EQ(PillarsReported(), 2u);

    // A long-forgotten room clamps at 1.
    room.m_bonusProgress = 0.0f;
    At(6, 0.8f); // 4 days: 2.0
    // The clock was restarted at 2/0.8, so four days are 48 of 24 hours. 2.0 - 0.5 is 1.5, which
    // is held at 1, so the stored bonus stays between 0 and 1.
    room.MarkReinforced();
    EXPECT_EQ(room.m_bonusProgress, 1.0f);
}

// The clock and the state belong to the room and change regardless. The reduction, the release of
// the containers, the tags, the pillar report and the visual update all need the timeline and are
// left out.
TEST_F(Reinforcement, ReinforcingWithoutHeritageTimelineOnlyRestartsTheClock)
{
    DravonCollectionContainerComponent& chest = AddContainer("Chest");
    Config.m_endangeredCollectionContainers.Add(N("Chest"));
    DravonReinforcementComponent& room = CollapsingRoom("Cellar", 1, 0.0f);
    At(2, 0.6f);
    Send(HostOf(room), DRAVON_EVENT_UPDATE);
    // Dropped only after the update, so that the chest was endangered under the normal thresholds
    // and any change to it would have to come from reinforcing.
    DropTimeline();
    const std::string visualBefore = ScriptString("visual");

    room.MarkReinforced();
    EXPECT_EQ(room.m_collapseState, kCollapseStateReinforced);
    EXPECT_EQ(room.m_collapseStartDay, 2u);
    EXPECT_FLOAT_EQ(room.m_collapseStartTime, 0.6f);
    // The bonus was 0 from the start and stays so. With the clock restarted, the 0.8 reached
    // before is gone even without a reduction.
    EXPECT_EQ(room.m_bonusProgress, 0.0f);
    EXPECT_EQ(chest.GetContainerState(), kContainerStateEndangered);
    EXPECT_FALSE(HostOf(room).HasTag("RoomReinforcement"));
    EXPECT_EQ(PillarsReported(), 0u);
    EXPECT_EQ(ScriptString("visual"), visualBefore);
}

// Covers both ends of the life of a room: before the clock has started and after it has run out.
// Neither call may change the state or report a pillar, and each logs the state number it met, 0
// for stable and 3 for collapsed.
TEST_F(Reinforcement, OnlyARunningClockCanBeReinforced)
{
    DravonReinforcementComponent& stable = AddRoom("Attic");
    DravonReinforcementComponent& fallen = AddRoom("Cellar");
    // Set directly, because only the state matters to the refusal and no collapse has to be played
    // through for it.
    fallen.m_collapseState = kCollapseStateCollapsed;
    LogCapture log;
    stable.MarkReinforced();
    fallen.MarkReinforced();
    EXPECT_EQ(stable.m_collapseState, kCollapseStateStable);
    EXPECT_EQ(fallen.m_collapseState, kCollapseStateCollapsed);
    EXPECT_EQ(PillarsReported(), 0u);
    EXPECT_TRUE(HasError(
        log, "[DravonReinforcementComponent] Component Attic cannot be reinforced in collapse state 0",
        kChannelGeneral))
        << log.All();
    EXPECT_TRUE(log.Contains("Component Cellar cannot be reinforced in collapse state 3"));
}
} // namespace reinforcementtest
