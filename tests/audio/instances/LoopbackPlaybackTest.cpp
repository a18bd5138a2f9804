// Sound instances heard through the real output: the voice layer on OpenAL
// Soft's loopback device, rendered frame by frame as the audio frames run.
#include "audio/instances/SoundInstanceFixture.h"
#include "audio/mixing/SpatialMix.h"
#include "audio/sources/SoundSource.h"
#include "platform/audio/OpenAlVoiceLayer.h"

#include <cmath>

namespace
{
constexpr u32 kOutputRate = 48'000;
// Output frames one 10 ms audio frame lasts.
constexpr u32 kFramesPerAudioFrame = kOutputRate / 100;

// Does not own the layer, which is handed to the engine, so it may be used only while that engine
// runs. It is null when the loopback output could not be opened, which is why each test asserts on
// it first.
inline platform::OpenAlVoiceLayer* g_loopbackLayer = nullptr;
std::unique_ptr<platform::AudioVoiceLayer> OpenLoopbackOutput()
{
    std::unique_ptr<platform::OpenAlVoiceLayer> layer = platform::OpenAlVoiceLayer::OpenLoopback(kOutputRate);
    g_loopbackLayer = layer.get();
    return layer;
}

class LoopbackPlayback : public SoundInstanceFixture
{
protected:
    // With this output the base fixture never gets a recording layer of its own to drain, so audio
    // frames here have to run with Frame(false).
    SoundEngine::OutputFactory Output() const override { return &OpenLoopbackOutput; }

    // Runs audio frames, rendering each one's output, until no instance is
    // left; then a little more. The left channel of what was heard (and the
    // right one into `right` when given).
    std::vector<float> RenderUntilDone(std::vector<float>* right = nullptr)
    {
        std::vector<float> left;
        // Left and right samples alternate: 480 output frames make 960 floats.
        std::vector<float> frame(kFramesPerAudioFrame * 2);
        // Ten more audio frames, or 100 ms, are rendered after the list is empty, so that the end
        // of the sound is not cut off.
        int after = 10;
        // At most 30 s of audio time, so that a sound which never ends fails the count check below
        // instead of hanging the test.
        for (int i = 0; i < 3000 && after > 0; ++i)
        {
            Frame(false);
            EXPECT_TRUE(g_loopbackLayer->RenderLoopback(frame.data(), kFramesPerAudioFrame));
            for (u32 f = 0; f < kFramesPerAudioFrame; ++f)
            {
                left.push_back(frame[2 * f]);
                if (right != nullptr)
                    right->push_back(frame[2 * f + 1]);
            }
            if (engine.Core().Instances().Count() == 0)
                --after;
        }
        EXPECT_EQ(engine.Core().Instances().Count(), 0u);
        return left;
    }
};

double Energy(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float sample : samples)
        sum += static_cast<double>(sample) * sample;
    return sum;
}

struct Rendered
{
    double seconds = 0;   // from the first to the last audible sample
    double frequency = 0; // from the upward zero crossings
    double longestGap = 0;
};

// Only the part between the first and last sample louder than 0.02 is measured, which leaves out
// the silence rendered while the file loads and after the sound ends.
Rendered Measure(const std::vector<float>& samples)
{
    Rendered heard;
    // These start values make silence fall out at the test below: with no audible sample, first
    // stays at the size and last at 0, and the zeros are returned. Past that test the length is
    // above 0 and safe to divide by.
    size_t first = samples.size();
    size_t last = 0;
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > 0.02f)
        {
            first = std::min(first, i);
            last = i;
        }
    if (first >= last)
        return heard;
    heard.seconds = static_cast<double>(last - first) / kOutputRate;
    size_t crossings = 0;
    size_t quiet = 0;
    for (size_t i = first + 1; i <= last; ++i)
    {
        // A sine crosses upward once per cycle. For 440 Hz over 0.5 s that is about 220 crossings,
        // so being one off changes the result by less than the 1% the test allows.
        crossings += samples[i - 1] < 0.0f && samples[i] >= 0.0f ? 1 : 0;
        // Counts samples that are exactly zero in a row. A tone passes through zero only briefly,
        // while a voice without data gives a long run of them.
        quiet = samples[i] == 0.0f ? quiet + 1 : 0;
        heard.longestGap = std::max(heard.longestGap, static_cast<double>(quiet) / kOutputRate);
    }
    heard.frequency = static_cast<double>(crossings) / heard.seconds;
    return heard;
}
} // namespace

TEST_F(LoopbackPlayback, StaticAndStreamedOggAreHeardWholeAtTheirPitch)
{
    ASSERT_NE(g_loopbackLayer, nullptr);
    struct Case
    {
        const char* file;
        u32 flags;
        u32 rate;
        u16 channels;
        double seconds;
        double frequency;
        u32 loops;
    };
    const Case cases[] = {
        {"tone.ogg", 0, 22050, 1, 0.5, 440, 1},
        {"tone2.ogg", 0, 22050, 1, 0.25, 550, 2},
        {"music.ogg", SoundParamWrapper::kFlagStreamed | SoundParamWrapper::kFlagMusic, 44100, 2, 1.5, 660,
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        Write(c.file, oggfixtures::SineFile(c.rate, c.channels, c.seconds, c.frequency, 0.5));
        Play(c.file, Block(c.flags, c.loops));
        const Rendered heard = Measure(RenderUntilDone());
        // Every loop must be heard: 0.25 s played twice has to measure 0.5 s, within 10 ms.
        EXPECT_NEAR(heard.seconds, c.seconds * c.loops, 0.01);
        EXPECT_NEAR(heard.frequency, c.frequency, c.frequency * 0.01);
        EXPECT_LT(heard.longestGap, 0.001); // the voice never ran dry
    }
}

TEST_F(LoopbackPlayback, APannedToneIsHeardOnEachSideAsThe3DCalculationSays)
{
    ASSERT_NE(g_loopbackLayer, nullptr);
    constexpr double kSeconds = 0.5;
    constexpr double kLevel = 0.5;
    Write("pan.ogg", oggfixtures::SineFile(22050, 1, kSeconds, 440, kLevel));
    // The energy of the tone itself over its length: level squared / 2.
    const double toneEnergy = kLevel * kLevel / 2.0 * kSeconds * kOutputRate;

    struct Case
    {
        const char* name;
        Vector listenerFront;
        Vector place;
    };
    // 6 m away with a full range of 3: gain 0.5, under the cap on both sides.
    const Case cases[] = {
        {"30 degrees right", Vector(0, 0, 1, 0), Vector(3.0f, 0.0f, 5.196152f, 1.0f)},
        {"45 degrees left", Vector(0, 0, 1, 0), Vector(-4.242641f, 0.0f, 4.242641f, 1.0f)},
        {"turned around", Vector(0, 0, -1, 0), Vector(3.0f, 0.0f, 5.196152f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Matrix listener = Matrix::ONE;
        // The right-hand axis is derived anew from up and front, so it flips to -x when the
        // listener faces -z. That puts the same place on the other side in the last case.
        listener[0] = Vector::Cross3(listener[1], c.listenerFront);
        listener[2] = c.listenerFront;
        engine.SetListener(listener);
        engine.Tick();

        Matrix world = Matrix::ONE;
        world[3] = c.place;
        SoundSource* source = new SoundSource(world);
        SoundInstanceList& list = engine.Core().Instances();
        list.Factory().CreateStatic(list, source, "pan.ogg", engine.TakePlayId(), Block(), nullptr);
        std::vector<float> right;
        const std::vector<float> left = RenderUntilDone(&right);
        // The source may go now: RenderUntilDone comes back with the instance list empty, so no
        // sound is left that refers to it.
        SoundSource::Destroy(source);

        SpatialListener ear;
        ear.Front = c.listenerFront;
        SpatialEmitter emitter;
        emitter.Position = c.place;
        emitter.CurveDistanceScaler = 3.0f;
        SpatialMixResult expected;
        ASSERT_TRUE(CalculateSpatialMix(ear, emitter, 1, 2, false, expected));
        // A coefficient of 1 or more would reach the cap, and the measured energy would no longer
        // follow its square.
        ASSERT_LT(expected.Matrix[0], 1.0f);
        ASSERT_LT(expected.Matrix[1], 1.0f);
        // Amplitudes go as the coefficients, energies as their squares.
        const double leftEnergy = Energy(left);
        const double rightEnergy = Energy(right);
        ASSERT_GT(rightEnergy, 0.0);
        // The square root turns the ratio of energies into one of amplitudes. Whatever affects
        // both sides alike, such as the exact length of the tone, cancels out, which allows a
        // tighter margin than the absolute checks below.
        EXPECT_NEAR(std::sqrt(leftEnergy / rightEnergy), expected.Matrix[0] / expected.Matrix[1],
                    0.01 * expected.Matrix[0] / expected.Matrix[1]);
        // The tone's own energy is 0.5 * 0.5 / 2 * 0.5 s * 48000 = 3000, so a coefficient of 0.3
        // would leave 3000 * 0.09 = 270 on that side.
        EXPECT_NEAR(leftEnergy, toneEnergy * expected.Matrix[0] * expected.Matrix[0],
                    0.05 * toneEnergy * expected.Matrix[0] * expected.Matrix[0]);
        EXPECT_NEAR(rightEnergy, toneEnergy * expected.Matrix[1] * expected.Matrix[1],
                    0.05 * toneEnergy * expected.Matrix[1] * expected.Matrix[1]);
    }
}
