#include "effects/sfx/elements/SFXSoundElement.h"
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/engine/SoundCommandIds.h"
#include "effects/sfx/elements/SFXSoundPlayer.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sfxsoundtest
{
// One call the element made, as text, so that a whole sequence compares at
// once: "play <entry> <source> ch<channel> v<volume>", "volume <id> <source>
// <volume> fade <seconds>", "exit <id> <source>", "move <source> x<x>",
// "destroy <source>".
class RecordingPlayer final : public SFXSoundPlayer
{
public:
    SoundSource* CreateSource(const Matrix& world) override
    {
        (void)world;
        // Distinct fake addresses; never dereferenced.
        return reinterpret_cast<SoundSource*>(static_cast<uintptr_t>(0x1000 * ++m_sources));
    }
    void DestroySource(SoundSource* source) override { Calls.push_back("destroy " + Name(source)); }
    void MoveSource(SoundSource* source, const Matrix& world) override
    {
        Calls.push_back("move " + Name(source) + " x" + Number(world[3].x));
    }
    u32 PlayEntry(const char* entryName, SoundSource* source, u32 channel, float volume,
                  float& baseVolume) override
    {
        Calls.push_back(std::string("play ") + entryName + " " + Name(source) + " ch" +
                        std::to_string(channel) + " v" + Number(volume));
        baseVolume = EntryVolume;
        return NextId++;
    }
    void SetVolume(u32 id, SoundSource* source, float volume, float fadeSeconds) override
    {
        Calls.push_back("volume " + std::to_string(id) + " " + Name(source) + " " + Number(volume) +
                        " fade " + Number(fadeSeconds));
    }
    void ExitLoop(u32 id, SoundSource* source) override
    {
        Calls.push_back("exit " + std::to_string(id) + " " + Name(source));
    }
    void LoadEntrySounds(const char* entryName) override
    {
        Calls.push_back(std::string("load ") + entryName);
    }

    // The calls since the last Take.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }

    std::vector<std::string> Calls;
    u32 NextId = 7;
    float EntryVolume = 0.8f;

private:
    static std::string Name(SoundSource* source)
    {
        return "s" + std::to_string(reinterpret_cast<uintptr_t>(source) / 0x1000);
    }
    static std::string Number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
        return text;
    }
    int m_sources = 0;
};

using Calls = std::vector<std::string>;

// Keys at whole seconds (1/1024 s units), each value held until the next.
void SetSteps(TEnvelope<Vector>& envelope, std::initializer_list<std::pair<float, float>> keys)
{
    envelope.SetInterpolationType(kEnvelopeInterpolationNone);
    for (const auto& [seconds, value] : keys)
        ASSERT_TRUE(envelope.AddKey(static_cast<u32>(seconds * 1024.0f), Vector(value, 0.0f, 0.0f, 0.0f)));
}

class SFXSoundElementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetSFXSoundPlayer(&Player);
        Element.SetSoundEntryName("Stove/Crackle");
        Element.SetSoundChannel(3);
    }
    void TearDown() override { SetSFXSoundPlayer(nullptr); }

    // A validated element's context, rewound, at the placement.
    std::unique_ptr<SFXSoundElementContext> MakeContext()
    {
        Element.Validate(true);
        std::unique_ptr<SFXSoundElementContext> context(
            static_cast<SFXSoundElementContext*>(Element.CreateContext()));
        context->Init(Element, Placement, 0, 0, 0);
        context->Reset(Element);
        return context;
    }
    // Updates in steps of 0.1 s until `seconds` of element time have passed.
    void RunTo(SFXSoundElementContext& context, float seconds)
    {
        while (m_time + 0.05f < seconds)
        {
            m_time += 0.1f;
            context.Update(Time::FromSeconds(m_time), 0.1f, Element, Placement);
        }
    }

    RecordingPlayer Player;
    SFXSoundElementDefinition Element;
    Matrix Placement = Matrix::ONE;
    float m_time = 0.0f;
};
} // namespace sfxsoundtest

using namespace sfxsoundtest;

TEST_F(SFXSoundElementTest, StartAndVolumeEnvelopesRunAfterTheCommonFive)
{
    Element.Validate(true);
    const Dynarray<SFXAnimatedEnvelope>& pairs = Element.GetAnimatedEnvelopes();
    ASSERT_EQ(7, pairs.Size());
    EXPECT_EQ(&Element.GetStartEnvelope(), pairs[5].envelope);
    EXPECT_EQ(kSFXSlotKindFirst, pairs[5].slot);
    EXPECT_EQ(&Element.GetVolume(), pairs[6].envelope);
    EXPECT_EQ(kSFXSlotKindSecond, pairs[6].slot);
    EXPECT_EQ(0x11u, Element.GetPassMask());
    EXPECT_STREQ("SFXSoundElementDefinition", Element.GetClassName());

    Element.PreloadResources();
    EXPECT_EQ((Calls{"load Stove/Crackle"}), Player.Take());
}

// The sound starts once while the start envelope is positive, fades out over
// 0.3 s when it falls to 0, and plays anew when it turns positive again.
TEST_F(SFXSoundElementTest, PlaysWhileTheStartEnvelopeIsPositiveAndAgainAfterAFadeOut)
{
    SetSteps(Element.EditStartEnvelope(), {{0.0f, 1.0f}, {1.0f, 0.0f}, {2.0f, 1.0f}, {3.0f, 1.0f}});
    Element.EditVolume().SetConstantValue(Vector(0.5f, 0.0f, 0.0f, 0.0f));
    auto context = MakeContext();
    EXPECT_EQ(SFXSoundPlayer::kNoSound, context->GetSoundId());

    RunTo(*context, 0.9f);
    EXPECT_EQ((Calls{"play Stove/Crackle s1 ch3 v0.5"}), Player.Take())
        << "one play, then nothing while it runs";
    EXPECT_EQ(7u, context->GetSoundId());
    EXPECT_FLOAT_EQ(0.8f, context->GetBaseVolume());

    RunTo(*context, 1.9f);
    EXPECT_EQ((Calls{"volume 7 s1 0 fade 0.3", "exit 7 s1"}), Player.Take());
    EXPECT_EQ(SFXSoundPlayer::kNoSound, context->GetSoundId());

    RunTo(*context, 2.5f);
    EXPECT_EQ((Calls{"play Stove/Crackle s1 ch3 v0.5"}), Player.Take());
    EXPECT_EQ(8u, context->GetSoundId());

    context.reset();
    EXPECT_EQ((Calls{"volume 8 s1 0 fade 0", "exit 8 s1", "destroy s1"}), Player.Take())
        << "the end of the context ends its sound at once and gives the source up";
}

// Each volume is sent once, when the sampled value changes, as a share of
// the entry's own volume; an equal value sends nothing.
TEST_F(SFXSoundElementTest, VolumeIsSentOnlyWhenItChanges)
{
    SetSteps(Element.EditVolume(), {{0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.25f}, {2.0f, 0.25f}});
    auto context = MakeContext();

    RunTo(*context, 0.9f);
    EXPECT_EQ((Calls{"play Stove/Crackle s1 ch3 v0.5"}), Player.Take());
    RunTo(*context, 1.9f);
    EXPECT_EQ((Calls{"volume 7 s1 0.2 fade 0"}), Player.Take()) << "0.25 x the entry's 0.8";
    EXPECT_FLOAT_EQ(0.25f, context->GetLastVolume());
}

// The source follows the element's world matrix, sent only when it moved.
TEST_F(SFXSoundElementTest, TheSourceMovesOnlyWhenTheElementDid)
{
    SetSteps(Element.EditPosition(), {{0.0f, 0.0f}, {1.0f, 2.0f}, {2.0f, 2.0f}});
    auto context = MakeContext();
    RunTo(*context, 0.5f);
    Player.Take();
    RunTo(*context, 1.5f);
    EXPECT_EQ((Calls{"move s1 x2"}), Player.Take());
    Placement.LoadTranslation(10.0f, 0.0f, 0.0f);
    RunTo(*context, 1.7f);
    EXPECT_EQ((Calls{"move s1 x12"}), Player.Take()) << "the placement counts as well";
}

// Stop ends the sound without a fade; a skip flag from Start makes the next
// start play nothing but count as playing (id 0) until the envelope falls.
TEST_F(SFXSoundElementTest, StopEndsAtOnceAndASkippedStartPlaysNothing)
{
    SetSteps(Element.EditStartEnvelope(), {{0.0f, 1.0f}, {1.0f, 0.0f}, {2.0f, 1.0f}, {3.0f, 1.0f}});
    auto context = MakeContext();
    RunTo(*context, 0.5f);
    Player.Take();
    context->Stop();
    EXPECT_EQ((Calls{"volume 7 s1 0 fade 0", "exit 7 s1"}), Player.Take());
    context->Stop();
    EXPECT_TRUE(Player.Take().empty()) << "nothing plays any more";

    context->Start(1);
    RunTo(*context, 0.9f);
    EXPECT_TRUE(Player.Take().empty());
    EXPECT_EQ(0u, context->GetSoundId());
    RunTo(*context, 1.9f);
    EXPECT_EQ((Calls{"volume 0 s1 0 fade 0.3", "exit 0 s1"}), Player.Take());
    RunTo(*context, 2.5f);
    EXPECT_EQ((Calls{"play Stove/Crackle s1 ch3 v1"}), Player.Take()) << "the skip was used up";
}

TEST_F(SFXSoundElementTest, WithoutAnEntryNameNothingPlays)
{
    Element.SetSoundEntryName("");
    auto context = MakeContext();
    RunTo(*context, 1.0f);
    EXPECT_TRUE(Player.Take().empty());
    EXPECT_EQ(SFXSoundPlayer::kNoSound, context->GetSoundId());
    Element.PreloadResources();
    EXPECT_TRUE(Player.Take().empty());
}

// A rebuild that keeps state hands the playing sound (and the source it
// plays at) to the new context; the new context's own sound ends at once,
// and the old context's end no longer touches the taken sound.
TEST_F(SFXSoundElementTest, CopyStateFromTakesThePlayingSoundOver)
{
    SetSteps(Element.EditVolume(), {{0.0f, 0.5f}, {1.0f, 0.5f}, {2.0f, 0.75f}, {3.0f, 0.75f}});
    auto old = MakeContext();
    auto fresh = MakeContext();
    m_time = 0.0f;
    RunTo(*old, 0.1f);
    m_time = 0.0f;
    RunTo(*fresh, 0.1f);
    EXPECT_EQ((Calls{"play Stove/Crackle s1 ch3 v0.5", "play Stove/Crackle s2 ch3 v0.5"}), Player.Take());

    fresh->CopyStateFrom(*old);
    EXPECT_EQ((Calls{"volume 8 s2 0 fade 0", "exit 8 s2"}), Player.Take());
    EXPECT_EQ(7u, fresh->GetSoundId());
    EXPECT_EQ(SFXSoundPlayer::kNoSound, old->GetSoundId());
    EXPECT_FLOAT_EQ(0.5f, fresh->GetLastVolume());
    EXPECT_FLOAT_EQ(0.8f, fresh->GetBaseVolume());

    old.reset();
    EXPECT_EQ((Calls{"destroy s2"}), Player.Take()) << "the old context leaves with the new one's source";
    RunTo(*fresh, 2.5f);
    EXPECT_EQ((Calls{"volume 7 s1 0.6 fade 0"}), Player.Take()) << "no restart: the taken sound goes on";
}

// The program's player: the play goes through the sound entries (id from
// the engine's counter, the entry's volume back), the volume and the stop
// reach the sound engine's queue addressed to the sound and its source. The
// engine's worker does not run here, so its queue keeps the commands.
TEST(SFXSoundElementEngineTest, ThroughTheSoundEntriesAndTheEnginesQueue)
{
    SoundEntriesContainer::RemoveAllSoundEntries();
    SoundEntryParams params;
    params.AddSound("crackle.ogg");
    params.Loop = true;
    params.Volume = 0.5f;
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Stove/Crackle", params));
    SoundCommandLog commands;
    LogCapture log;

    SFXSoundElementDefinition element;
    element.SetSoundEntryName("Stove/Crackle");
    SetSteps(element.EditStartEnvelope(), {{0.0f, 1.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}});
    SetSteps(element.EditVolume(), {{0.0f, 1.0f}, {0.5f, 0.4f}, {2.0f, 0.4f}});
    element.Validate(true);
    auto* context = static_cast<SFXSoundElementContext*>(element.CreateContext());
    context->Init(element, Matrix::ONE, 0, 0, 0);
    context->Reset(element);
    const u32 before = GetSoundEngine().TakePlayId();

    float time = 0.0f;
    const auto runTo = [&](float seconds)
    {
        while (time + 0.05f < seconds)
        {
            time += 0.1f;
            context->Update(Time::FromSeconds(time), 0.1f, element, Matrix::ONE);
        }
    };
    runTo(0.1f);
    EXPECT_EQ(before + 1, context->GetSoundId());
    EXPECT_FLOAT_EQ(0.5f, context->GetBaseVolume());
    runTo(0.7f);
    const std::vector<QueuedSoundCommand> volumes = commands.Of(kSoundCommandSetVolume);
    ASSERT_EQ(1u, volumes.size());
    EXPECT_EQ(before + 1, volumes[0].Id);
    EXPECT_EQ(context->GetSource(), volumes[0].Source);
    EXPECT_FLOAT_EQ(0.2f, volumes[0].Volume) << "0.4 of the entry's 0.5";
    EXPECT_FLOAT_EQ(0.0f, volumes[0].FadeTime);

    commands.Clear();
    runTo(1.5f);
    const std::vector<QueuedSoundCommand>& stop = commands.All();
    ASSERT_EQ(2u, stop.size());
    EXPECT_EQ(u32{kSoundCommandSetVolume}, stop[0].Command);
    EXPECT_FLOAT_EQ(0.0f, stop[0].Volume);
    EXPECT_FLOAT_EQ(0.3f, stop[0].FadeTime);
    EXPECT_EQ(u32{kSoundCommandExitLoop}, stop[1].Command);
    EXPECT_EQ(before + 1, stop[1].Id);
    EXPECT_EQ(context->GetSource(), stop[1].Source);
    EXPECT_TRUE(log.Lines().empty()) << log.All();

    delete context;
    commands.Clear();
    SoundEntriesContainer::RemoveAllSoundEntries();
}
