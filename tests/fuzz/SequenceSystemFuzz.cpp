// Reads a sequence system from arbitrary bytes as a framed solid image, then
// starts every sequence and plays them on a clock that runs on, with the
// skip control held long enough to skip, so that the start, update, skip
// and stop paths all see what a damaged file can hold.
//
// The game's own action classes are linked in, so that images naming them
// build and run them (outside any game state: no screens, scene or sound
// thread).
//
// With VX_FUZZ_WRITE_SEED set, writes the image of a small skippable
// sequence system with a follow-up to that path, and to that path with
// ".game" appended one sequence holding every game action, then exits (the
// seed corpus).
#include "game/story/sequences/GameSequenceActions.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "sequences/SequenceInputs.h"
#include "sequences/SequenceSystem.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
class RunningClock : public SequenceInputs
{
public:
    Time GetClockTime(bool) const override { return Time::FromSeconds(seconds); }
    float GetGameClockStep() const override { return step; }
    bool IsKeyPressedForTheFirstTime(u32 code) const override { return code == 1 && escapeDown; }

    double seconds = 0.0;
    float step = 0.0f;
    bool escapeDown = false;
};
void WriteImage(SequenceSystem& system, const char* path)
{
    Dynarray<u8> image;
    FILE* file = system.SolidSerializeToImage(image, 0) ? std::fopen(path, "wb") : nullptr;
    if (file == nullptr)
    {
        std::exit(1);
    }
    std::fwrite(image.Data, 1, static_cast<size_t>(image.CurrentSize), file);
    std::fclose(file);
}

// One skippable sequence: a track per game action class, each action at
// its defaults starting half a second after the one before.
void WriteGameActionsSeed(const char* path)
{
    SequenceSystem system;
    auto* sequence = new Sequence("GameActions");
    sequence->SetSkippable(true);
    const Dynarray<const RTTIClass*>& classes = GetGameSequenceActionClasses();
    for (i32 i = 0; i < classes.Size(); ++i)
    {
        auto* action = dynamic_cast<SequenceAction*>(ClassFactory::Create(classes[i]->GetClassName()));
        if (action == nullptr)
        {
            std::exit(1);
        }
        action->SetStartTime(0.5f * static_cast<float>(i));
        auto* track = new SequenceTrack();
        track->AppendAction(action);
        sequence->InsertTrack(track, i);
    }
    system.AddSequence(sequence);
    WriteImage(system, path);
}

void WriteSeed(const char* path)
{
    SequenceSystem system;
    for (const char* name : {"Intro", "Outro"})
    {
        auto* sequence = new Sequence(name);
        sequence->SetSkippable(true);
        sequence->SetAfterSkip(name[0] == 'I' ? "Outro" : "");
        for (int t = 0; t < 2; ++t)
        {
            auto* track = new SequenceTrack();
            for (int a = 0; a < 3; ++a)
            {
                auto* action = new SequenceAction(a == 1);
                action->SetStartTime(static_cast<float>(a + t));
                track->AppendAction(action);
            }
            sequence->InsertTrack(track, t);
        }
        system.AddSequence(sequence);
    }
    WriteImage(system, path);
    WriteGameActionsSeed((std::string(path) + ".game").c_str());
    std::exit(0);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    LinkGameSequenceActions();
    if (const char* seed = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        WriteSeed(seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
    {
        return 0;
    }
    SequenceSystem system;
    RunningClock clock;
    system.SetInputs(&clock);
    if (!system.SolidDeserializeFromImage(data, static_cast<u32>(size), 0))
    {
        return 0;
    }
    system.Enable(true);
    for (i32 i = 0; i < system.GetSequenceCount(); ++i)
    {
        system.StartSequence(system.GetSequence(i)->GetName(), (i & 1) != 0, true);
    }
    for (int frame = 0; frame < 40; ++frame)
    {
        clock.step = 0.25f;
        clock.seconds += clock.step;
        clock.escapeDown = frame == 2;
        system.Update();
    }
    system.Log(2, 4);
    system.StopAllSequences(true, false, false);
    return 0;
}
