/*
 * Scripts call the sound globals of a bound host, and the tests check the commands this leaves in
 * the engine's ring, the logged errors and the entries kept by `SoundEntriesContainer`. The Lua
 * case files read the ring through three functions registered in `SetUp`, while the C++ cases read
 * it directly; both go through the one log returned by `Commands()`. Ring and container outlive a
 * test, so `ResetSound` runs on both sides of each one.
 */
#include "bindings/support/BoundHostTest.h"
#include "support/LogCapture.h"

#include "audio/SoundEntriesContainer.h"
#include "support/SoundCommandLog.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <vector>

// The sound package through the real host. The sound thread does not run:
// the cases read back what the rows queued for it through SoundCalls(kind).

namespace
{
// The sound-thread commands by the names of the rows that queue them, read
// back from the engine's ring (the worker does not run here).
struct KindName
{
    const char* name;
    u32 command;
};

// `SoundCalls` searches this table by name, so a command without a row here can't be read by kind
// from a case script; it still counts in `CountAllSoundCalls`.
constexpr KindName kKinds[] = {
    {"PlaySystemSound", kSoundCommandPlay},
    {"StopSound", kSoundCommandStop},
    {"ExitLoop", kSoundCommandExitLoop},
    {"PauseSound", kSoundCommandPause},
    {"ResumeSound", kSoundCommandResume},
    {"SetVolume", kSoundCommandSetVolume},
    {"SetFrequencyRatio", kSoundCommandSetFrequencyRatio},
    {"SetLoopFile", kSoundCommandSetLoopFile},
    {"SetChannelVolume", kSoundCommandSetChannelVolume},
    {"SetChannelFrequencyRatio", kSoundCommandSetChannelFrequency},
    {"SetSceneZoomCorrection", kSoundCommandSetSceneZoomCorrection},
    {"LogActiveSoundInstances", kSoundCommandLogInstances},
};

// The Lua callbacks are plain functions without access to the fixture, so the log they share with
// the tests is a function static, built on first use.
SoundCommandLog& Commands()
{
    static SoundCommandLog log;
    return log;
}

// Expects the target table on top of the stack. Pushing the value moves the table to -2, and
// `lua_setfield` pops the value again, so the stack ends as it began.
void SetNumber(lua_State* state, const char* key, double value)
{
    lua_pushnumber(state, value);
    lua_setfield(state, -2, key);
}

// Leaves exactly one new table on the stack, which the caller must store or pop.
void PushParams(lua_State* state, const SoundParamWrapper& p)
{
    lua_newtable(state);
    SetNumber(state, "Flags", p.Flags);
    SetNumber(state, "Class", p.Class);
    SetNumber(state, "Volume", p.Volume);
    SetNumber(state, "FrequencyRatio", p.FrequencyRatio);
    SetNumber(state, "Channel", p.Channel);
    SetNumber(state, "LoopCount", p.LoopCount);
    SetNumber(state, "FullVolumeRange", p.FullVolumeRange);
    SetNumber(state, "ZeroVolumeRange", p.ZeroVolumeRange);
    SetNumber(state, "StereoSoundChannelDistance", p.StereoSoundChannelDistance);
    SetNumber(state, "DopplerFactor", p.DopplerFactor);
    SetNumber(state, "StartDelay", p.StartDelay);
    SetNumber(state, "StreamingBufferSize", p.StreamingBufferSize);
}

// SoundCalls(kind) -> array of the queued commands of that kind, each a
// table of the command's fields (Params a table of the block's).
int SoundCalls(lua_State* state)
{
    const char* name = luaL_checkstring(state, 1);
    for (const KindName& entry : kKinds)
    {
        // Wrapping one side in `std::string` makes this compare the characters; two plain `const
        // char*` would compare addresses.
        if (std::string(entry.name) != name)
            continue;
        // A known kind with nothing queued therefore answers an empty table, while an unknown one
        // raises an error.
        lua_newtable(state);
        int index = 1;
        for (const QueuedSoundCommand& call : Commands().Of(entry.command))
        {
            // From here the record is on top and the result array lies below it. Each push and
            // `lua_setfield` pair must balance, or the `lua_rawseti` at the end of the loop would
            // store into the wrong value.
            lua_newtable(state);
            SetNumber(state, "Id", call.Id);
            lua_pushstring(state, call.Name.c_str());
            lua_setfield(state, -2, "Name");
            lua_pushstring(state, call.SecondName.c_str());
            lua_setfield(state, -2, "SecondName");
            // Scripts learn only whether a source was given, not which one.
            lua_pushboolean(state, call.Source != nullptr);
            lua_setfield(state, -2, "HasSource");
            SetNumber(state, "Flags", call.Flags);
            SetNumber(state, "Channel", call.Channel);
            SetNumber(state, "Volume", call.Volume);
            SetNumber(state, "FadeTime", call.FadeTime);
            SetNumber(state, "Value", call.Value);
            PushParams(state, call.Params);
            lua_setfield(state, -2, "Params");
            // Pops the finished record into the array. Counting from 1 lets scripts use `#` and
            // `ipairs` on the result.
            lua_rawseti(state, -2, index++);
        }
        return 1;
    }
    // `luaL_error` does not return; the `return` just satisfies the function's signature. A
    // misspelt kind thus fails the case instead of looking like an empty queue.
    return luaL_error(state, "SoundCalls: unknown kind %s", name);
}

// Each case starts from an empty ring.
int ClearSoundCalls(lua_State*)
{
    Commands().Clear();
    return 0;
}

int CountAllSoundCalls(lua_State* state)
{
    lua_pushnumber(state, static_cast<double>(Commands().All().size()));
    return 1;
}

// Undoes whatever a case may have changed: a name suffix, disabled plays or other default ranges
// would alter how later cases look up and play their entries.
void ResetSound()
{
    Commands().Clear();
    SoundEntriesContainer::RemoveAllSoundEntries();
    SoundEntriesContainer::SetSoundEntriesNameSuffix(nullptr);
    SoundEntriesContainer::EnableSoundsPlay(true);
    SoundEntriesContainer::SetSoundEntriesDefaultRanges(50.0f, 0.0f);
}

class SoundPackageTest : public BoundHostTest
{
protected:
    // `m_state` is only set by the base class's `SetUp`, so the registrations have to follow it.
    void SetUp() override
    {
        BoundHostTest::SetUp();
        ResetSound();
        lua_register(m_state, "SoundCalls", &SoundCalls);
        lua_register(m_state, "CountAllSoundCalls", &CountAllSoundCalls);
        lua_register(m_state, "ClearSoundCalls", &ClearSoundCalls);
    }
    void TearDown() override { ResetSound(); }
};

TEST_F(SoundPackageTest, SoundParamWrapperCases)
{
    RunCases("sound/SoundParamWrapperCases.lua");
}

TEST_F(SoundPackageTest, SoundEngineCases)
{
    RunCases("sound/SoundEngineCases.lua");
}

TEST_F(SoundPackageTest, SoundEntriesCases)
{
    RunCases("sound/SoundEntriesCases.lua");
}

// A channel outside the range costs one error and no command. The loop checks every captured line,
// so an unrelated message on another channel or of another severity fails the test too.
TEST_F(SoundPackageTest, ChannelsOutOfRangeAreLoggedAndQueueNothing)
{
    LogCapture log;
    Run("gSoundEngine:SetChannelVolume(16, 0.5, 0, 0)"
        "gSoundEngine:SetChannelVolume(-2, 0.5, 0, 0)"
        "gSoundEngine:SetChannelFrequencyRatio(16, 2, 0, 0)");
    EXPECT_EQ(log.Count("SetChannelVolume - channel 16 out of range"), 1) << log.All();
    EXPECT_EQ(log.Count("SetChannelVolume - channel -2 out of range"), 1) << log.All();
    EXPECT_EQ(log.Count("SetChannelFrequencyRatio - channel 16 out of range"), 1) << log.All();
    for (const LogCapture::Line& line : log.Lines())
    {
        EXPECT_EQ(line.channel, kChannelSound);
        EXPECT_EQ(line.severity, kLogError);
    }
    EXPECT_TRUE(Commands().All().empty());
}

TEST_F(SoundPackageTest, ADuplicateEntryIsRefusedAndLoggedAndTheFirstStands)
{
    Run("local p = SoundEntryParams:Instance(); p:AddSound('door.wav'); p.Volume = 0.25; p.Attenuate = true "
        "first = gSoundEntriesContainer:AddSoundEntry('Door', p) "
        "p.Volume = 0.75; p.Loop = true "
        "second = gSoundEntriesContainer:AddSoundEntry('DOOR', p)");
    // Created after the second refusal, so the capture holds only the third one, whose message
    // gives the name as it was passed.
    LogCapture log;
    Run("third = gSoundEntriesContainer:AddSoundEntry('door', SoundEntryParams:Instance())");
    EXPECT_EQ(Number("return first and 1 or 0"), 1.0);
    EXPECT_EQ(Number("return second and 1 or 0"), 0.0);
    EXPECT_EQ(Number("return third and 1 or 0"), 0.0);
    EXPECT_EQ(log.Count("Attempt to add sound entry with already existing name door !!!"), 1) << log.All();
    EXPECT_EQ(SoundEntriesContainer::GetEntryCount(), 1u);
    EXPECT_FLOAT_EQ(SoundEntriesContainer::GetSoundEntryParams("Door").Volume, 0.25f);
    EXPECT_FALSE(SoundEntriesContainer::IsSoundEntryLooped("Door"));
}

TEST_F(SoundPackageTest, EntryPlaysThatCannotPlayAnswerZeroWithTheirMessage)
{
    Run("local p = SoundEntryParams:Instance(); p:AddSound('shot.wav') "
        "gSoundEntriesContainer:AddSoundEntry('Shot', p)");
    struct Case
    {
        const char* what;
        const char* script;
        const char* message; // null: silent
    };
    // The last case plays a missing entry while plays are disabled: the silence shows that the
    // switch is tested before the lookup. Its script turns plays on again before returning, so the
    // setting doesn't leak into whatever runs next.
    const Case cases[] = {
        {"a positional entry without entity",
         "return gSoundEntriesContainer:PlaySoundEntry('Shot', nil, 0, 0)",
         "SoundEntriesContainer: Attempt to play 3d sound entry Shot without entity specified!!!"},
        {"a missing entry", "return gSoundEntriesContainer:PlaySoundEntry('Nowhere', nil, 0, 0)",
         "SoundEntriesContainer: Attempt to play nonexistent sound entry Nowhere !!!"},
        {"plays disabled",
         "gSoundEntriesContainer:EnableSoundsPlay(false) "
         "local id = gSoundEntriesContainer:PlaySoundEntry('Nowhere', nil, 0, 0) "
         "gSoundEntriesContainer:EnableSoundsPlay(true) return id",
         nullptr},
    };
    for (const Case& c : cases)
    {
        // A fresh capture for each case keeps the message of one from being counted in the next.
        LogCapture log;
        EXPECT_EQ(Number(c.script), 0.0) << c.what;
        if (c.message)
        {
            // Must be fatal, because the first line is read right after it.
            ASSERT_EQ(log.Lines().size(), 1u) << c.what << "\n" << log.All();
            EXPECT_EQ(log.Lines()[0].text, c.message) << c.what;
            EXPECT_EQ(log.Lines()[0].channel, kChannelSound) << c.what;
            EXPECT_EQ(log.Lines()[0].severity, kLogError) << c.what;
        }
        else
        {
            EXPECT_TRUE(log.Lines().empty()) << c.what << "\n" << log.All();
        }
    }
    EXPECT_TRUE(Commands().All().empty());
}

TEST_F(SoundPackageTest, ANameTooLongForTheSuffixIsLookedUpPlainNeverCut)
{
    // The plain entry has a 250-character name; a second entry is named as
    // the name plus the suffix would read if cut to the 255 characters the
    // lookup buffer holds. Only the plain entry may answer.
    Run("longName = string.rep('a', 250) "
        "local plain = SoundEntryParams:Instance(); plain:AddSound('plain.wav'); plain.Loop = false "
        "gSoundEntriesContainer:AddSoundEntry(longName, plain) "
        "local cut = SoundEntryParams:Instance(); cut:AddSound('cut.wav'); cut.Loop = true "
        "gSoundEntriesContainer:AddSoundEntry(longName .. '_nigh', cut) "
        "gSoundEntriesContainer:SetSoundEntriesNameSuffix('_nightfall')");
    // The suffix has 10 characters, so the full name would be 250 + 10 = 260 long. Cut to 255 it
    // would end in '_nigh' and find the looping entry, giving 1; the 0 means that the plain entry
    // answered. `longName` is a Lua global so that it survives from one `Run` to the next.
    EXPECT_EQ(Number("return gSoundEntriesContainer:IsSoundEntryLooped(longName) and 1 or 0"), 0.0);

    // A suffixed name of 255 characters fits and wins over the plain one.
    Run("gSoundEntriesContainer:SetSoundEntriesNameSuffix('_nigh')");
    // Now 250 + 5 = 255 characters just fit, and the looping entry is found.
    EXPECT_EQ(Number("return gSoundEntriesContainer:IsSoundEntryLooped(longName) and 1 or 0"), 1.0);
}
} // namespace
