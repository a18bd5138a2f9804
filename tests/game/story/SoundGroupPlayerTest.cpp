#include "game/story/DravonSoundGroupPlayer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
TEST(SoundGroupPlayer, TakesChannelsZeroToEightAndIgnoresNine)
{
    DravonSoundGroupPlayer player;
    LogCapture log;

    player.SetChannelVolume(8, 0.25f, 1.5f);
    player.SetChannelVolume(9, 0.5f, 0.0f);
    player.SetChannelVolume(0xFFFFFFFFu, 0.5f, 0.0f);

    EXPECT_EQ(player.GetChannelVolume(8), 0.25f);
    EXPECT_EQ(player.GetChannelVolume(9), 0.0f);
    for (u32 channel = 0; channel < 8; ++channel)
    {
        EXPECT_EQ(player.GetChannelVolume(channel), DravonSoundGroupPlayer::kDefaultVolume) << channel;
    }
    const Dynarray<SoundGroupVolumeRequest>& requests = player.GetRequests();
    ASSERT_EQ(requests.Size(), 1);
    EXPECT_EQ(requests[0].channel, 8u);
    EXPECT_EQ(requests[0].volume, 0.25f);
    EXPECT_EQ(requests[0].fadeSeconds, 1.5f);
    EXPECT_EQ(log.Count("Sound group player has no channel 9"), 1) << log.All();
    EXPECT_EQ(log.Count("Sound group player has no channel 4294967295"), 1) << log.All();
}
} // namespace
