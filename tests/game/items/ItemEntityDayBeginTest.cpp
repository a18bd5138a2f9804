// An item entity's day begin: the day-begin event for its own components
// only, the used devices forgotten, and the debug switch that clears a
// dweller's bodily states.
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/RecordingComponent.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The god-mode switch belongs to the shared object that GetDravonMainParams() returns, so it
// outlives a test. Turning it off after each test, passed or failed, keeps a later day begin from
// clearing dwellers' states.
class ItemEntityDayBegin : public ::testing::Test
{
protected:
    void TearDown() override { GetDravonMainParams().m_godMode = false; }
};
} // namespace

TEST_F(ItemEntityDayBegin, TheDayBeginEventStaysWithTheEntityAndTheUsedDevicesAreForgotten)
{
    std::vector<std::string> calls;
    DravonItemEntity character;
    character.AddComponent(new RecordingComponent(calls, "own", {DRAVON_EVENT_DAYBEGIN}));
    auto* pocket = new DravonItemEntity();
    pocket->AddComponent(new RecordingComponent(calls, "child", {DRAVON_EVENT_DAYBEGIN}));
    pocket->SetParent(&character);
    DravonItemEntity bed;
    character.RememberUsedDevice(&bed);
    ASSERT_TRUE(character.HasUsedDevice(&bed));

    character.OnDayBegin();
    // Each record is the component's label and the event number. The pocket's component listens
    // for the same event, so a broadcast that went down into children would add a "child:86" here.
    EXPECT_EQ(calls, std::vector<std::string>{"own:86"}) << "without recursion into the child";
    EXPECT_FALSE(character.HasUsedDevice(&bed));
    // The pocket is unhooked before it is deleted, so that the character does not go out of scope
    // with a deleted child.
    pocket->SetParent(nullptr);
    delete pocket;
}

TEST_F(ItemEntityDayBegin, GodModeClearsADwellersBodilyStatesInTheRunningScene)
{
    DravonScene::StartNew();
    DravonItemEntity dweller;
    dweller.SetGroup(dweller.GetGroup() | DRAVON_GROUP_DWELLER);
    DravonItemEntity stove;
    // Both entities get the same 40 in the same five states and differ only in the dweller group,
    // which makes the stove the control for the run with the switch on.
    for (DravonItemEntity* entity : {&dweller, &stove})
    {
        for (const char* state : {"Hungry", "Sick", "Wounded", "Depressed", "Tired"})
            entity->WriteParameterValue(NameString(state), 40.0f);
    }
    dweller.OnDayBegin();
    stove.OnDayBegin();
    EXPECT_EQ(dweller.GetParameterValue(NameString("Hungry")), 40.0f) << "only with the switch";

    // The day begins above ran with the switch off and left 40 in place, so a 0 below can only
    // come from this change.
    GetDravonMainParams().m_godMode = true;
    dweller.OnDayBegin();
    stove.OnDayBegin();
    for (const char* state : {"Hungry", "Sick", "Wounded", "Depressed", "Tired"})
    {
        EXPECT_EQ(dweller.GetParameterValue(NameString(state)), 0.0f) << state;
        EXPECT_EQ(stove.GetParameterValue(NameString(state)), 40.0f) << state << ": no dweller";
    }
}
