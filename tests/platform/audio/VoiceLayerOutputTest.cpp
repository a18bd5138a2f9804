// The voice layer heard through OpenAL Soft's loopback device: what the
// mixer makes of the voices must reach the output unchanged.
#include "AudioTestSignals.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/OpenAlVoiceLayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <thread>

using namespace platform;
using namespace audiotest;

namespace
{
constexpr u32 kRate = 48000;

struct Span
{
    u32 First = 0;
    u32 End = 0; // one past the last non-silent frame; 0 when all silent
    u32 Length() const { return End - First; }
};

class LoopbackOutput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layer = OpenAlVoiceLayer::OpenLoopback(kRate);
        ASSERT_NE(layer, nullptr);
    }

    // The next `frames` frames of output, interleaved stereo.
    std::vector<float> Render(u32 frames)
    {
        std::vector<float> out(size_t{frames} * 2, -99.0f);
        EXPECT_TRUE(layer->RenderLoopback(out.data(), frames));
        return out;
    }

    // A started voice holding `bytes` as one buffer that ends the stream.
    AudioVoice* Play(const AudioFormat& format, const std::vector<u8>& bytes, float maxRatio = 2.0f)
    {
        AudioVoice* voice = layer->CreateVoice(format, false, maxRatio);
        EXPECT_NE(voice, nullptr);
        EXPECT_TRUE(layer->SubmitBuffer(voice, {bytes.data(), static_cast<u32>(bytes.size()), true}));
        layer->Start(voice);
        return voice;
    }

    static Span NonSilent(const std::vector<float>& out, u32 channel)
    {
        Span span;
        bool found = false;
        for (u32 i = 0; i < out.size() / 2; ++i)
            if (std::fabs(out[2 * i + channel]) > 1e-6f)
            {
                if (!found)
                    span.First = i;
                found = true;
                span.End = i + 1;
            }
        return span;
    }

    static float Peak(const std::vector<float>& out, u32 channel)
    {
        float peak = 0.0f;
        for (size_t i = channel; i < out.size(); i += 2)
            peak = std::max(peak, std::fabs(out[i]));
        return peak;
    }

    // Upward zero crossings of a channel: a tone's cycles.
    static u32 Cycles(const std::vector<float>& out, u32 channel)
    {
        u32 cycles = 0;
        for (size_t i = channel + 2; i < out.size(); i += 2)
            if (out[i - 2] < 0.0f && out[i] >= 0.0f)
                ++cycles;
        return cycles;
    }

    std::unique_ptr<OpenAlVoiceLayer> layer;
};
} // namespace

TEST_F(LoopbackOutput, ToneKeepsItsLengthLevelAndPitchInEveryStoredFormat)
{
    struct Case
    {
        const char* name;
        AudioFormat format;
        u32 frames;      // of the source
        u32 heardFrames; // at the output rate
        float tolerance; // of the peak: the format's quantisation
    };
    const Case cases[] = {
        {"16-bit mono", PcmFormat(1, kRate, 16), 12000, 12000, 1.0f / 16000},
        {"16-bit stereo", PcmFormat(2, kRate, 16), 12000, 12000, 1.0f / 16000},
        {"8-bit stereo", PcmFormat(2, kRate, 8), 12000, 12000, 1.0f / 60},
        // Half the output rate: every source frame lasts two output frames
        // (the last one's second half leans on nothing, so it holds).
        {"16-bit mono at 24 kHz", PcmFormat(1, kRate / 2, 16), 6000, 12000, 1.0f / 16000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::vector<u8> bytes = PcmTone(c.format, c.frames, 1000.0, 0.5f);
        AudioVoice* voice = Play(c.format, bytes);
        layer->Commit();
        const std::vector<float> out = Render(24000);

        // The tone starts at 0, so its first frame is silent.
        const Span left = NonSilent(out, 0);
        EXPECT_EQ(left.First, 1u);
        EXPECT_NEAR(left.End, c.heardFrames, 1u);
        EXPECT_NEAR(Peak(out, 0), 0.5f, c.tolerance);
        // 1 kHz for a quarter second; the second channel a fifth above.
        EXPECT_NEAR(Cycles(out, 0), 250u, 1u);
        if (c.format.Channels == 2)
        {
            EXPECT_NEAR(Cycles(out, 1), 375u, 1u);
            EXPECT_NEAR(Peak(out, 1), 0.5f, 0.01f);
        }
        else
        {
            // Mono plays on both sides, at full gain on each.
            for (size_t i = 0; i < out.size(); i += 2)
                ASSERT_EQ(out[i], out[i + 1]) << "frame " << i / 2;
        }
        const AudioVoiceState state = layer->GetState(voice);
        EXPECT_EQ(state.SamplesPlayed, c.frames);
        EXPECT_EQ(state.BuffersQueued, 0u);
    }
}

TEST_F(LoopbackOutput, FrequencyRatioTwoHalvesThePlayedLengthAndDoublesThePitch)
{
    const AudioFormat format = PcmFormat(1, kRate, 16);
    const std::vector<u8> bytes = PcmTone(format, 12000, 500.0, 0.5f);
    struct Case
    {
        float ratio;
        u32 heardFrames;
    };
    // The maximum ratio of these voices is 2: a larger one is held there.
    for (const Case c : {Case{1.0f, 12000}, Case{2.0f, 6000}, Case{8.0f, 6000}, Case{0.5f, 24000}})
    {
        SCOPED_TRACE(c.ratio);
        SetUp();
        AudioVoice* voice = Play(format, bytes);
        layer->SetFrequencyRatio(voice, c.ratio);
        layer->Commit();
        const std::vector<float> out = Render(30000);
        EXPECT_NEAR(NonSilent(out, 0).End, c.heardFrames, 2u);
        // 125 cycles of the 500 Hz tone, however fast they pass.
        EXPECT_NEAR(Cycles(out, 0), 125u, 1u);
        EXPECT_EQ(layer->GetState(voice).SamplesPlayed, 12000u);
    }
}

TEST_F(LoopbackOutput, MsAdpcmTwinSoundsLikeItsPcmSource)
{
    struct Case
    {
        u16 channels;
        u16 blockAlign;
    };
    for (const Case c : {Case{1, 256}, Case{2, 512}, Case{1, 2048}})
    {
        SCOPED_TRACE(c.channels);
        const u32 perBlock = MsAdpcmFramesPerBlock(c.channels, c.blockAlign);
        const u32 frames = perBlock * 10;
        const std::vector<i16> samples = Tone16(c.channels, kRate, frames, 440.0, 0.6f);
        const std::vector<u8> pcm = AsBytes(samples);
        const std::vector<u8> twin = MsAdpcmTestEncoder::Encode(samples, c.channels, c.blockAlign);
        ASSERT_EQ(twin.size(), 10u * c.blockAlign);

        SetUp();
        AudioVoice* pcmVoice = Play(PcmFormat(c.channels, kRate, 16), pcm);
        layer->Commit();
        const std::vector<float> fromPcm = Render(frames + 100);
        SetUp();
        AudioVoice* twinVoice = Play(MsAdpcmFormat(c.channels, kRate, c.blockAlign), twin);
        layer->Commit();
        const std::vector<float> fromTwin = Render(frames + 100);

        float worst = 0.0f;
        for (size_t i = 0; i < fromPcm.size(); ++i)
            worst = std::max(worst, std::fabs(fromPcm[i] - fromTwin[i]));
        EXPECT_LT(worst, 0.02f);
        EXPECT_GT(Peak(fromTwin, 0), 0.55f);
        EXPECT_EQ(NonSilent(fromTwin, 0).End, NonSilent(fromPcm, 0).End);
        EXPECT_EQ(layer->GetState(twinVoice).SamplesPlayed, frames);
        (void)pcmVoice;
    }
}

TEST_F(LoopbackOutput, SamplesPlayedFollowTheDataAndAStarvedVoiceResumesOnItsNextBuffer)
{
    const AudioFormat format = PcmFormat(1, kRate, 16);
    // A constant level makes every played frame visible.
    std::vector<u8> first;
    for (u32 i = 0; i < 1000; ++i)
        first.insert(first.end(), {0x00, 0x40}); // 0.5
    std::vector<u8> second;
    for (u32 i = 0; i < 500; ++i)
        second.insert(second.end(), {0x00, 0xC0}); // -0.5

    AudioVoice* voice = layer->CreateVoice(format, false, 2.0f);
    ASSERT_TRUE(layer->SubmitBuffer(voice, {first.data(), static_cast<u32>(first.size()), false}));
    layer->Start(voice);
    layer->Commit();

    std::vector<float> out = Render(600);
    EXPECT_EQ(layer->GetState(voice).SamplesPlayed, 600u);
    EXPECT_EQ(layer->GetState(voice).BuffersQueued, 1u);
    EXPECT_EQ(out[2 * 599], 0.5f);

    // The data runs out 400 frames in: silence, and the count stops there.
    out = Render(600);
    EXPECT_EQ(out[2 * 399], 0.5f);
    EXPECT_EQ(out[2 * 400], 0.0f);
    EXPECT_EQ(out[2 * 599], 0.0f);
    EXPECT_EQ(layer->GetState(voice).SamplesPlayed, 1000u);
    EXPECT_EQ(layer->GetState(voice).BuffersQueued, 0u);

    // Still started: the next buffer plays from the next mixed frame.
    ASSERT_TRUE(layer->SubmitBuffer(voice, {second.data(), static_cast<u32>(second.size()), true}));
    EXPECT_EQ(layer->GetState(voice).BuffersQueued, 1u);
    out = Render(600);
    EXPECT_EQ(out[0], -0.5f);
    EXPECT_EQ(out[2 * 499], -0.5f);
    EXPECT_EQ(out[2 * 500], 0.0f);
    EXPECT_EQ(layer->GetState(voice).SamplesPlayed, 1500u);
    EXPECT_EQ(layer->GetState(voice).BuffersQueued, 0u);
}

TEST_F(LoopbackOutput, GainsAboveOneAndTheOutputMatrixApplyExactly)
{
    const AudioFormat format = PcmFormat(2, kRate, 16);
    // Left 0.25, right -0.125: exact in 16 bits.
    std::vector<u8> bytes;
    for (u32 i = 0; i < 480; ++i)
        bytes.insert(bytes.end(), {0x00, 0x20, 0x00, 0xF0});
    struct Case
    {
        const char* name;
        float volume;
        std::vector<float> matrix; // empty: the default
        float left;
        float right;
    };
    const Case cases[] = {
        {"default", 1.0f, {}, 0.25f, -0.125f},
        {"volume 3", 3.0f, {}, 0.75f, -0.375f},
        // Row by output channel: left = 0.5 L, right = 0.25 L + 2 R.
        {"matrix", 1.0f, {0.5f, 0.0f, 0.25f, 2.0f}, 0.125f, -0.1875f},
        {"matrix and volume 2", 2.0f, {0.0f, 1.0f, 1.0f, 0.0f}, -0.25f, 0.5f},
        // The sum is not clamped either.
        {"beyond full scale", 8.0f, {}, 2.0f, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        AudioVoice* voice = Play(format, bytes);
        layer->SetVolume(voice, c.volume);
        if (!c.matrix.empty())
            layer->SetOutputMatrix(voice, 2, c.matrix.data());
        layer->Commit();
        const std::vector<float> out = Render(480);
        EXPECT_EQ(out[0], c.left);
        EXPECT_EQ(out[1], c.right);
        EXPECT_EQ(out[2 * 479], c.left);
        EXPECT_EQ(out[2 * 479 + 1], c.right);
    }
}

TEST_F(LoopbackOutput, SourcesOfMoreThanTwoChannelsMixThroughTheirMatrix)
{
    // Three channels at 0.25, -0.125 and 0.5.
    std::vector<u8> bytes;
    for (u32 i = 0; i < 480; ++i)
        bytes.insert(bytes.end(), {0x00, 0x20, 0x00, 0xF0, 0x00, 0x40});
    const AudioFormat format = PcmFormat(3, kRate, 16);
    AudioVoice* voice = Play(format, bytes);
    layer->Commit();
    std::vector<float> out = Render(240);
    // By default the first two go left and right, the rest is silent.
    EXPECT_EQ(out[2 * 239], 0.25f);
    EXPECT_EQ(out[2 * 239 + 1], -0.125f);

    const float matrix[6] = {1.0f, 0.0f, 1.0f, 0.0f, 2.0f, 0.5f};
    layer->SetOutputMatrix(voice, 3, matrix);
    layer->Commit();
    out = Render(240);
    EXPECT_EQ(out[0], 0.75f);
    EXPECT_EQ(out[1], 0.0f);
}

TEST_F(LoopbackOutput, ChangesWaitForTheCommitAndStopPausesInPlace)
{
    const AudioFormat format = PcmFormat(1, kRate, 16);
    std::vector<u8> ramp;
    for (u32 i = 0; i < 2000; ++i)
    {
        const i16 sample = static_cast<i16>(i);
        ramp.push_back(static_cast<u8>(sample & 0xFF));
        ramp.push_back(static_cast<u8>(sample >> 8));
    }
    AudioVoice* voice = layer->CreateVoice(format, false, 2.0f);
    ASSERT_TRUE(layer->SubmitBuffer(voice, {ramp.data(), static_cast<u32>(ramp.size()), true}));
    layer->Start(voice);
    layer->SetVolume(voice, 0.0f);
    std::vector<float> out = Render(100);
    EXPECT_EQ(NonSilent(out, 0).End, 0u) << "started before the commit";
    EXPECT_EQ(layer->GetState(voice).SamplesPlayed, 0u);

    layer->SetVolume(voice, 1.0f);
    layer->Commit();
    out = Render(100);
    EXPECT_EQ(out[2 * 99], 99.0f / 32768.0f);

    // Stop waits for the commit too, then holds the place.
    layer->Stop(voice);
    out = Render(100);
    EXPECT_EQ(out[0], 100.0f / 32768.0f);
    layer->Commit();
    out = Render(100);
    EXPECT_EQ(NonSilent(out, 0).End, 0u);
    EXPECT_EQ(layer->GetState(voice).SamplesPlayed, 200u);

    layer->Start(voice);
    layer->Commit();
    out = Render(100);
    EXPECT_EQ(out[0], 200.0f / 32768.0f);
    EXPECT_EQ(layer->GetState(voice).SamplesPlayed, 300u);
}

TEST_F(LoopbackOutput, ExitLoopEndsTheStreamAfterTheBufferPlayingNow)
{
    const AudioFormat format = PcmFormat(1, kRate, 16);
    const std::vector<u8> pass = PcmTone(format, 1000, 480.0, 0.5f);
    AudioVoice* voice = layer->CreateVoice(format, false, 2.0f);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(layer->SubmitBuffer(voice, {pass.data(), static_cast<u32>(pass.size()), false}));
    layer->Start(voice);
    layer->Commit();
    Render(1500); // into the second pass
    layer->ExitLoop(voice);
    layer->Commit();
    EXPECT_EQ(layer->GetState(voice).BuffersQueued, 1u);
    const std::vector<float> out = Render(1000);
    EXPECT_NEAR(NonSilent(out, 0).End, 500u, 1u);
    EXPECT_EQ(layer->GetState(voice).SamplesPlayed, 2000u);
    EXPECT_EQ(layer->GetState(voice).BuffersQueued, 0u);

    // The stream ended, so the voice is stopped: a new buffer waits for a start.
    ASSERT_TRUE(layer->SubmitBuffer(voice, {pass.data(), static_cast<u32>(pass.size()), true}));
    EXPECT_EQ(NonSilent(Render(500), 0).End, 0u);
    layer->Start(voice);
    layer->Commit();
    EXPECT_GT(NonSilent(Render(500), 0).End, 0u);
}

TEST_F(LoopbackOutput, RefusesWhatItCannotPlayOrHold)
{
    const AudioFormat unplayable[] = {
        {kAudioFormatXwma, 2, 44100, 20000, 2230, 16},
        PcmFormat(2, 44100, 24),
        {kAudioFormatPcm, 2, 44100, 176400, 3, 16}, // block size does not match
        PcmFormat(2, 0, 16),
        PcmFormat(0, 44100, 16),
        MsAdpcmFormat(3, 44100, 1024),
        {kAudioFormatMsAdpcm, 1, 44100, 22000, 6, 4}, // a block shorter than its header
    };
    for (const AudioFormat& format : unplayable)
        EXPECT_EQ(layer->CreateVoice(format, false, 2.0f), nullptr)
            << format.FormatTag << "/" << format.Channels;

    AudioVoice* voice = layer->CreateVoice(PcmFormat(2, kRate, 16), true, 2.0f);
    ASSERT_NE(voice, nullptr);
    const u8 bytes[8] = {};
    EXPECT_FALSE(layer->SubmitBuffer(voice, {nullptr, 8, false}));
    EXPECT_FALSE(layer->SubmitBuffer(voice, {bytes, 0, false}));
    EXPECT_FALSE(layer->SubmitBuffer(voice, {bytes, 3, false})) << "less than one frame";
    for (u32 i = 0; i < kMaxQueuedBuffersPerVoice; ++i)
        ASSERT_TRUE(layer->SubmitBuffer(voice, {bytes, 8, false}));
    EXPECT_FALSE(layer->SubmitBuffer(voice, {bytes, 8, false}));
    EXPECT_EQ(layer->GetState(voice).BuffersQueued, kMaxQueuedBuffersPerVoice);

    // A destroyed voice is forgotten: calls on it change nothing.
    layer->DestroyVoice(voice);
    EXPECT_FALSE(layer->SubmitBuffer(voice, {bytes, 8, false}));
    EXPECT_EQ(layer->GetState(voice).BuffersQueued, 0u);
    layer->DestroyVoice(voice);
    layer->Start(nullptr);
    layer->Commit();
}

namespace
{
// OpenAL reads its list of back ends once, at the first call of the process,
// whichever test makes it; the opening test plays on the null output, which
// every machine has, so the program chooses it before any test runs.
[[maybe_unused]] const int kVoiceLayerNullOutput = setenv("ALSOFT_DRIVERS", "null", 1);
} // namespace

TEST(VoiceLayerOpening, AnswersNullWithoutAnOutputAndPlaysOnTheDeviceOtherwise)
{
    EXPECT_EQ(OpenAlVoiceLayer::OpenLoopback(0), nullptr);
    EXPECT_EQ(OpenAlVoiceLayer::OpenDevice("no such output device"), nullptr);

    // OpenAL's null output (chosen above): a real device that plays to
    // nothing, in real time, fed by the layer's mixing thread.
    std::unique_ptr<OpenAlVoiceLayer> layer = OpenAlVoiceLayer::OpenDevice();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetOutputChannels(), 2u);
    EXPECT_GT(layer->GetOutputSampleRate(), 0u);
    float unused[2];
    EXPECT_FALSE(layer->RenderLoopback(unused, 1));

    const AudioFormat format = PcmFormat(1, 22050, 16);
    const std::vector<u8> bytes = PcmTone(format, 2205, 440.0, 0.5f); // 0.1 s
    AudioVoice* voice = layer->CreateVoice(format, false, 2.0f);
    ASSERT_TRUE(layer->SubmitBuffer(voice, {bytes.data(), static_cast<u32>(bytes.size()), true}));
    layer->Start(voice);
    layer->Commit();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (layer->GetState(voice).BuffersQueued > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(layer->GetState(voice).BuffersQueued, 0u);
    EXPECT_EQ(layer->GetState(voice).SamplesPlayed, 2205u);
}
