// The nine volume channels: a change is set at once or faded, an index out of
// range changes nothing, and a channel applied mid-fade sends where the fade
// is now and the rest of the way, both under the channel's scale.
#include "SoundGroupPlayerFixture.h"
#include "game/entities/DravonGameEntity.h"

namespace soundgrouptest
{
namespace
{
struct ChannelCommand
{
    i32 channel;
    float volume;
    float fade;
};

std::vector<ChannelCommand> TakeChannelCommands(SoundCommandLog& commands)
{
    std::vector<ChannelCommand> taken;
    for (const QueuedSoundCommand& command : commands.Of(kSoundCommandSetChannelVolume))
        taken.push_back({command.Channel, command.Volume, command.FadeTime});
    commands.Clear();
    return taken;
}

void ExpectCommands(const std::vector<ChannelCommand>& actual, const std::vector<ChannelCommand>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].channel, expected[i].channel);
        EXPECT_NEAR(actual[i].volume, expected[i].volume, 1e-4f);
        EXPECT_NEAR(actual[i].fade, expected[i].fade, 1e-4f);
    }
}
} // namespace

TEST_F(SoundGroupPlayerFixture, ChannelVolumesAreSetAtOnceOrFadedAndBadIndexesIgnored)
{
    struct Case
    {
        const char* label;
        i32 channel;
        float volume, fade;
        std::vector<ChannelCommand> sent;
    };
    const Case cases[] = {
        {"at once", 0, 0.4f, 0.0f, {{0, 0.4f, 0.0f}}},
        {"faded: from the old target now, to the new over the fade",
         6,
         0.2f,
         2.0f,
         {{6, 1.0f, 0.0f}, {6, 0.2f, 2.0f}}},
        {"the last channel", 8, 0.7f, 0.0f, {{8, 0.7f, 0.0f}}},
        {"nine is out of range", 9, 0.1f, 0.0f, {}},
        {"minus one is out of range", -1, 0.1f, 1.0f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Player().ClearRequests();
        Commands.Clear();
        Player().SetChannelVolume(c.channel, c.volume, c.fade);
        ExpectCommands(TakeChannelCommands(Commands), c.sent);
        EXPECT_EQ(Player().GetRequests().Size(), c.sent.empty() ? 0 : 1);
        EXPECT_FLOAT_EQ(Player().GetChannelVolume(c.channel), c.sent.empty() ? 0.0f : c.volume);
    }
    for (i32 channel = 0; channel < 9; ++channel)
        if (channel != 0 && channel != 6 && channel != 8)
            EXPECT_EQ(Player().GetChannelVolume(channel), 1.0f) << channel;
}

// Channel 1 is applied on every ambient tick with its scale following the
// current group: mid-fade it sends its faded volume times the scale at once
// and the scaled target for the rest of the fade.
TEST_F(SoundGroupPlayerFixture, AChannelAppliedMidFadeSendsItsFadedVolumeUnderItsScale)
{
    Player().SetChannelVolume(1, 1.0f, 0.0f);
    Player().SetChannelVolume(1, 0.2f, 2.0f);
    Player().PlayGroupSound(Name("Amb_Alarm"), NameString());
    Tick();
    Commands.Clear();

    // 0.5 s into both: the channel at 0.8, the alarm's fade-out curve at 0.5.
    Advance(0.5);
    Tick();
    ExpectCommands(TakeChannelCommands(Commands), {{1, 0.8f * 0.5f, 0.0f}, {1, 0.2f * 0.5f, 1.5f}});

    // Past the channel's fade: one request at its target, scaled (0 now).
    Advance(2.0);
    Tick();
    ExpectCommands(TakeChannelCommands(Commands), {{1, 0.0f, 0.0f}});

    // A group that lets ambients in: the scale rises with its fade-in.
    Player().StopGroupEntry(Name("Amb_Alarm"));
    Player().PlayGroupSound(Name("Amb_Shelter"), NameString());
    Tick();
    Commands.Clear();
    Advance(0.25);
    Tick();
    ExpectCommands(TakeChannelCommands(Commands), {{1, 0.2f * 0.25f, 0.0f}});
}
// Channel 1 follows the current group from when it became current: a new
// ambient sound or a renewed request of the playing group, which restart the
// sounds' own fades, leave the scene's ambient entities as loud as they were.
TEST_F(SoundGroupPlayerFixture, ChannelOneHoldsWhenAnAmbientSoundStartsOrTheGroupIsRenewed)
{
    DravonGameEntity stove;
    Player().PlayGroupSound(Name("Amb_Shelter"), NameString());
    Tick();
    Run(1.0);
    Commands.Clear();

    Player().PlayAmbientSound(Name("Drip"), &stove);
    Player().PlayGroupSound(Name("Amb_Shelter"), NameString());
    Tick();
    Advance(0.25);
    Tick();
    const std::vector<ChannelCommand> sent = TakeChannelCommands(Commands);
    ASSERT_EQ(sent.size(), 2u);
    for (const ChannelCommand& command : sent)
        EXPECT_FLOAT_EQ(command.volume, 1.0f);
    EXPECT_EQ(Player().GetChannel(DravonSoundGroupPlayer::kAmbientEntitiesChannel).m_scale, 1.0f);
    EXPECT_NEAR(Player().GetAmbientSounds()[0].m_factor, 0.25f, 1e-4f) << "while the new sound fades in";
}
} // namespace soundgrouptest
