#include "audio/video/OggVideoFixture.h"

#include <bit>
#include <cstring>

// The player's operations on the sound thread: their order against the
// player's deletion, the engine that handles no commands, and the sound ring
// when the voice stops taking sound.

namespace
{
class OggVideoSoundSide : public OggVideoFixture
{
protected:
    // Posts an operation record as the player writes it.
    void PostOperation(OggVideoPlayer& player, u32 op, const std::vector<u32>& words, u8* block = nullptr)
    {
        const u32 extra = static_cast<u32>(words.size() * sizeof(u32)) + (block != nullptr ? 8 : 0);
        ASSERT_TRUE(engine.BeginCall(&OggVideoPlayer::AudioOperation, op, 8 + extra));
        engine.Ring().WriteValue(reinterpret_cast<u64>(&player));
        for (u32 word : words)
            engine.Ring().WriteValue(word);
        if (block != nullptr)
            engine.Ring().WriteValue(reinterpret_cast<u64>(block));
        engine.EndCommand();
    }
    // A block of `frames` stereo frames, each holding its running number.
    u8* NumberedBlock(u32 frames)
    {
        u8* block = new u8[frames * 4];
        for (u32 i = 0; i < frames; ++i, ++m_nextFrameNumber)
            std::memcpy(block + i * 4, &m_nextFrameNumber, 4);
        return block;
    }
    u32 m_nextFrameNumber = 0;
};

// An engine that was never started and that nobody ticks.
class IdleSoundEngine : public DrivenSoundEngine
{
};
} // namespace

TEST_F(OggVideoSoundSide, ReleaseLeavesTheDeletionBehindQueuedOperations)
{
    WriteVideo("Bars", Encode(std::string(videotest::kBars) + videotest::kSineTrack));
    auto* player = new OggVideoPlayer(engine);
    player->Open("Bars", nullptr, false, 1.0f);
    WaitForHeaders(*player);
    for (int i = 0; i < 5; ++i)
    {
        SetSoundTestSeconds(Now() + 0.01);
        player->Update();
    }
    // The voice's creation, a second of sound and the feeds are still
    // queued when the render thread lets go of the player.
    EXPECT_GT(player->GetAudioBytesSent(), 100'000u);
    EXPECT_EQ(journal->CountCalls("create"), 0u);
    player->Release();
    engine.Tick();
    // Every queued operation ran on the live player before it was deleted
    // (a use after free or a leak shows under the address sanitizer).
    EXPECT_EQ(journal->CountCalls("create"), 1u);
    EXPECT_GE(journal->CountCalls("submit"), 1u);
    EXPECT_EQ(journal->CountCalls("destroy"), 1u);
    EXPECT_EQ(journal->LiveVoices, 0u);
}

TEST_F(OggVideoSoundSide, WithoutASoundThreadTheVideoPlaysSilentlyAndIsDeletedAtOnce)
{
    WriteVideo("Bars", Encode(std::string(videotest::kBars) + videotest::kSineTrack));
    IdleSoundEngine idle;
    ASSERT_FALSE(idle.HandlesCommands());
    auto* player = new OggVideoPlayer(idle);
    player->Open("Bars", nullptr, false, 1.0f);
    WaitForHeaders(*player);
    u32 frames = 0;
    for (int step = 0; step < 300 && player->IsActive(); ++step)
    {
        SetSoundTestSeconds(Now() + 0.01);
        frames += player->Update() ? 1 : 0;
    }
    // The wall clock paced the pictures; the sound counted as played.
    EXPECT_FALSE(player->IsActive());
    EXPECT_EQ(frames, videotest::kFramesPerVideo);
    EXPECT_FALSE(player->HasAudioVoice());
    EXPECT_GT(player->GetAudioBytesSent(), 0u);
    EXPECT_EQ(player->GetAudioBytesConsumed(), player->GetAudioBytesSent());
    EXPECT_EQ(idle.Ring().IsEmpty(), true) << "nothing queued for a thread that never runs";
    player->Release(); // deleted here (the leak check would see it otherwise)
}

TEST_F(OggVideoSoundSide, TheRingDropsItsOldestSoundWhenTheVoiceStopsTakingIt)
{
    auto* player = new OggVideoPlayer(engine);
    PostOperation(*player, OggVideoPlayer::kAudioOpCreateVoice, {std::bit_cast<u32>(1.0f), 2, 44'100});
    engine.Tick();
    ASSERT_TRUE(player->HasAudioVoice());

    // 1.5 MiB of sound for a voice that plays none of it after its first
    // two pieces.
    constexpr u32 kBlockFrames = 4'000;
    constexpr u32 kBlocks = 100;
    u32 sent = 0;
    for (u32 i = 0; i < kBlocks; ++i)
    {
        PostOperation(*player, OggVideoPlayer::kAudioOpQueueBlock, {kBlockFrames * 4},
                      NumberedBlock(kBlockFrames));
        sent += kBlockFrames * 4;
        engine.Tick();
    }
    const u32 consumed = player->GetAudioBytesConsumed();
    EXPECT_LT(consumed, sent);
    // What the ring still holds is less than the ring.
    EXPECT_LE(sent - consumed, OggVideoPlayer::kAudioRingBytes);
    EXPECT_EQ(m_log.Count("Video sound falls behind"), 1);

    // The voice plays again: what it hears is in order, whole frames, and
    // every byte sent ends up played or dropped.
    for (int round = 0; round < 200 && player->GetAudioBytesConsumed() != sent; ++round)
    {
        Layer()->Drain();
        PostOperation(*player, OggVideoPlayer::kAudioOpFeed, {});
        engine.Tick();
    }
    Layer()->Drain();
    Layer()->Drain();
    EXPECT_EQ(player->GetAudioBytesConsumed(), sent);
    player->Release();
    engine.Tick();

    std::lock_guard<std::mutex> hold(journal->Lock);
    EXPECT_EQ(journal->ChangedWhileQueued, 0u) << "queued sound was overwritten";
    const std::vector<u8>& heard = journal->Heard[0];
    ASSERT_EQ(heard.size() % 4, 0u);
    u32 previous = 0;
    for (size_t offset = 0; offset < heard.size(); offset += 4)
    {
        u32 number = 0;
        std::memcpy(&number, heard.data() + offset, 4);
        if (offset != 0)
        {
            ASSERT_GT(number, previous) << "at byte " << offset;
        }
        previous = number;
    }
    // The newest sound survived to the end, and what was dropped is no
    // more than the ring could not hold.
    EXPECT_EQ(previous, kBlocks * kBlockFrames - 1);
    EXPECT_GT(heard.size(), OggVideoPlayer::kAudioRingBytes - 2 * OggVideoPlayer::kVoiceFeedBytes);
}
