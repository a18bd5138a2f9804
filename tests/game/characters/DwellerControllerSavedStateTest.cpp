// What a saved game keeps of a commanded character's controller: its four
// reflected values, written and read back through the game entity's saved
// state, with the days since joining back on the blackboard.
#include "DwellerControllerFixture.h"

#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "support/ScratchFile.h"

#include <cstdio>

using namespace controllertest;

TEST_F(DwellerControllerTest, TheSavedStateRecordHoldsTheFourValuesInOrder)
{
    const RTTIClass* record = DravonDwellerControllerComponent::GetStaticRTTIClass();
    EXPECT_STREQ(record->GetClassName(), "DravonDwellerControllerComponent");
    EXPECT_EQ(record->GetBaseClass(), nullptr) << "its bases add no level to the saved state";
    ASSERT_EQ(record->GetProperties().Size(), 4);
    const char* const names[] = {"Dweller state", "ComfortState", "DaysSinceJoin", "Recovery"};
    // Compares by index, so two properties that changed places fail just as a missing or renamed
    // one does.
    for (i32 i = 0; i < 4; ++i)
        EXPECT_STREQ(record->GetProperties()[i]->GetName(), names[i]);
    EXPECT_EQ(record->GetProperties()[3]->GetFlags(), 0x2u);
    EXPECT_TRUE(MakeCharacter().controller->HasSavedState());
}

// Gives one character a value other than the default for each saved property, writes it to a
// scratch file and reads that file into a second character that went through none of the events.
TEST_F(DwellerControllerTest, ASavedCharacterComesBackWithItsNightComfortDaysAndRecoveries)
{
    const testsupport::ScratchFile scratch("DwellerControllerSavedState");
    const std::string& path = scratch.Path();
    Character& saved = MakeCharacter({"Guest"});
    saved.Raise(DRAVON_EVENT_JOINSHELTER);
    // The days count from the joining event, so three day beginnings after it make 3.
    for (i32 day = 0; day < 3; ++day)
        saved.Raise(DRAVON_EVENT_DAYBEGIN);
    i32 guard = DRAVON_DWELLER_STATE_GUARD;
    saved.Raise(DRAVON_EVENT_SET_DWELLER_STATE, &guard);
    i32 bedComfort = 1;
    saved.Raise(DRAVON_EVENT_SETCOMFORTSTATE, &bedComfort);
    DravonApplyRecoveryInfo recovery;
    recovery.ParameterName.Set("Wounded");
    // A binary float holds -4.5 exactly, which lets the value read back be compared for equality.
    recovery.Modifier = -4.5f;
    saved.Raise(DRAVON_EVENT_APPLYRECOVERY, &recovery);
    {
        // The writer lives in a block of its own so that it is gone before the reader opens the
        // same path. Commit is reached only if writing the state succeeded.
        FileWriter writer(("/" + path).c_str(), nullptr, nullptr, kFileFlagNone);
        ASSERT_TRUE(saved.entity->WriteSavedState(writer) && writer.Commit());
    }

    Character& loaded = MakeCharacter();
    // The new character's blackboard starts at -1, so the 3 found after loading can only come from
    // the saved state.
    ASSERT_EQ(loaded.BlackboardDays(), -1);
    {
        FileReader reader(("/" + path).c_str(), nullptr, nullptr, 0);
        ASSERT_TRUE(reader.IsOpen());
        ASSERT_TRUE(loaded.entity->ReadSavedState(reader));
    }
    const DravonDwellerControllerComponent& controller = *loaded.controller;
    EXPECT_EQ(controller.GetDwellerState(), DRAVON_DWELLER_STATE_GUARD);
    EXPECT_EQ(controller.GetComfortState(), 1);
    EXPECT_EQ(controller.GetDaysSinceJoin(), 3);
    EXPECT_EQ(loaded.BlackboardDays(), 3) << "the days are back on the blackboard";
    ASSERT_EQ(controller.GetRecoveries().Size(), 1);
    EXPECT_EQ(controller.GetRecoveries()[0].ParameterName, NameString("Wounded"));
    EXPECT_EQ(controller.GetRecoveries()[0].Modifier, -4.5f);
}
