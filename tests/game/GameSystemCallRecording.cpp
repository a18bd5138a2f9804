#include "game/flow/GameSystemCallLog.h"

#include <gtest/gtest.h>

// The game's tests read the order of the stand-ins' calls, which the
// running game does not record.
namespace
{
struct GameSystemCallRecording : ::testing::Environment
{
    void SetUp() override { SetGameSystemCallRecording(true); }
    void TearDown() override { SetGameSystemCallRecording(false); }
};

const bool s_gameSystemCallRecordingRegistered =
    ::testing::AddGlobalTestEnvironment(new GameSystemCallRecording) != nullptr;
} // namespace
