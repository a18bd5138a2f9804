#include "audio/sources/SoundSourceFixture.h"

#include <chrono>
#include <thread>

// Sources through the program's sound engine with its worker thread running:
// what the entities' sources do in the game.

namespace
{
// What the worker saw, read on the worker itself (a call posted to it).
struct WorkerView
{
    u32 Instances = 0;
    const SoundSource* FirstSource = nullptr;
    Vector FirstSourcePosition;
};
WorkerView g_workerView;

void LookOnTheWorker(BaseThread* thread, u32, CommandBuffer&)
{
    SoundEngineCore& core = static_cast<SoundEngine*>(thread)->Core();
    g_workerView = WorkerView();
    g_workerView.Instances = core.Instances().Count();
    if (const SoundInstanceBase* first = core.Instances().Head())
    {
        g_workerView.FirstSource = first->GetSource();
        if (first->GetSource() != nullptr)
            g_workerView.FirstSourcePosition = first->GetSource()->GetMatrix()[3];
    }
}

class SoundSourceWorker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_soundTestJournal = std::make_shared<RecordingVoiceLayer::Journal>();
        SoundSource::SetEngine(nullptr);
        engine.SetOutputFactory(&OpenRecordingOutput);
        engine.SetInstanceFactory(&factory);
        ASSERT_TRUE(engine.Start(1.0f, 1.0f, 1.0f));
    }
    void TearDown() override
    {
        engine.Stop();
        engine.SetOutputFactory(nullptr);
        engine.SetInstanceFactory(&GetPlayingInstanceFactory());
    }

    WorkerView Look()
    {
        engine.PostCall(&LookOnTheWorker, 0);
        engine.Flush();
        return g_workerView;
    }

    VoicedTestFactory factory;
    SoundEngine& engine = GetSoundEngine();
};

TEST_F(SoundSourceWorker, ASourceMovesPlaysAndIsDeletedAfterItsSoundsFadedOut)
{
    SoundSource* source = new SoundSource(SourcePlacedAt(3.0f, 0.0f, 0.0f));
    SoundSource::SetMatrix(source, SourcePlacedAt(5.0f, 1.0f, 0.0f));
    SoundParamWrapper loop = SoundParamWrapper::Defaults();
    loop.LoopCount = 0;
    EXPECT_NE(SoundSource::Play(source, "hum.ogg", &loop, "Hum"), 0u);
    const WorkerView playing = Look();
    EXPECT_EQ(playing.Instances, 1u);
    EXPECT_EQ(playing.FirstSource, source);
    EXPECT_EQ(playing.FirstSourcePosition, Vector(5.0f, 1.0f, 0.0f, 1.0f))
        << "the move sent first applied first";

    // The end: the sound lets go of the source at once and fades out on the
    // worker's own clock; the source is gone (the leak checker sees it).
    SoundSource::Destroy(source);
    const WorkerView destroyed = Look();
    EXPECT_EQ(destroyed.FirstSource, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Look().Instances != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Look().Instances, 0u) << "faded out and ended";
}

// A source still held when the engine stops: the engine's end takes its
// sounds, and the owner's later Destroy deletes it at once, neither leaking
// it nor freeing it twice.
TEST_F(SoundSourceWorker, ASourceAliveWhenTheEngineStopsIsDeletedByItsOwnerLater)
{
    SoundSource* source = new SoundSource(SourcePlacedAt(1.0f, 0.0f, 0.0f));
    SoundParamWrapper limited = SoundParamWrapper::Defaults();
    limited.EmitterSoundsLimit = 1;
    SoundSource::Play(source, "hum.ogg", &limited, "Hum");
    EXPECT_EQ(Look().Instances, 1u);

    engine.Stop();
    EXPECT_EQ(source->CountPlaying("Hum"), 0u) << "the ended sound left the source's registry";
    SoundSource::SetMatrix(source, SourcePlacedAt(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(source->GetMatrix()[3], Vector(1.0f, 0.0f, 0.0f, 1.0f)) << "dropped: no worker runs";
    SoundSource::Destroy(source);
}
} // namespace
