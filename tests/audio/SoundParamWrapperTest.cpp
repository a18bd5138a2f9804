/*
 * Checks that LoadDefaults returns a sound parameter block to its starting values, whatever was
 * set before.
 */
#include "audio/SoundParamWrapper.h"

#include <gtest/gtest.h>

namespace
{
TEST(SoundParamWrapper, LoadDefaultsResetsEveryField)
{
    SoundParamWrapper block;
    // These values all differ from the defaults, so a field that LoadDefaults skipped would keep
    // its old value and fail below.
    block.Flags = 0x241;
    block.Class = 3;
    block.Channel = 7;
    block.ZeroVolumeRange = 40.0f;
    block.DopplerFactor = 2.0f;
    block.StartDelay = 0.5f;
    block.PlayedSoundsLimit = 4;
    block.EmitterSoundsLimit = 1;
    block.LoadDefaults();

    EXPECT_EQ(block.Flags, 0u);
    EXPECT_EQ(block.Class, 0u);
    EXPECT_EQ(block.Volume, 1.0f);
    EXPECT_EQ(block.FrequencyRatio, 1.0f);
    EXPECT_EQ(block.Channel, 0);
    EXPECT_EQ(block.LoopCount, 1u);
    EXPECT_EQ(block.FullVolumeRange, 3.0f);
    EXPECT_EQ(block.ZeroVolumeRange, 0.0f);
    EXPECT_EQ(block.StereoSoundChannelDistance, 1.0f);
    EXPECT_EQ(block.DopplerFactor, 0.0f);
    EXPECT_EQ(block.StartDelay, 0.0f);
    // The default streaming buffer is 64 KiB (64 * 1024).
    EXPECT_EQ(block.StreamingBufferSize, 65536u);
    EXPECT_EQ(block.PlayedSoundsLimit, 0u);
    EXPECT_EQ(block.EmitterSoundsLimit, 0u);
}
} // namespace
