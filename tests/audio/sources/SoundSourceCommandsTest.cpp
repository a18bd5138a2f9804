/*
 * Two tests send a command, read its record with PeekOldest and then call TickAt, which lets the
 * worker consume it. The tick has to follow the peek: PeekOldest leaves the record in place, so
 * the next peek would otherwise see the same one again. The other two cover the ids that plays
 * answer and the calls that must leave the ring empty: null arguments, a name that cannot fit, and
 * an engine that is not running.
 */
#include "audio/sources/SoundSourceFixture.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"

#include <functional>
#include <string>

// The source commands as they are written to the sound engine's ring, and
// what the sound thread makes of them.

namespace
{
// Offsets in a source record's payload: the handler, the operation, the
// source's address, then the operation's own bytes.
constexpr u32 kOperationOffset = 8;
// 8 bytes of handler and 4 of operation put the address at 12, not a multiple of 8;
// PeekedRecord::At copies with memcpy, so it needs no alignment.
constexpr u32 kSourceOffset = 12;
constexpr u32 kOwnPayloadOffset = 20;

using SoundSourceCommands = SoundSourceFixture;

TEST_F(SoundSourceCommands, EachOperationIsOneCallRecordOfItsLength)
{
    SoundSource* source = MakeSource(1.0f, 2.0f, 3.0f);
    SoundParamWrapper block = SoundParamWrapper::Defaults();
    block.Volume = 0.25f;
    block.LoopCount = 3;
    const Matrix moved = SourcePlacedAt(7.0f, 8.0f, 9.0f);

    struct Case
    {
        const char* label;
        std::function<void()> send;
        SoundSource::Operation operation;
        u32 length;
    };
    // Each length is the 20 common bytes plus the operation's own: 64 for a matrix, 16 for a
    // velocity, 4 for an altitude. A play adds its id (4), the block (56), two name lengths (8)
    // and one terminator (1), 89 before the names; "Step" and "step_01.ogg" bring it to 104.
    // Destroy has to come last, because the worker then deletes the source the other rows use.
    const Case cases[] = {
        {"matrix", [&] { SoundSource::SetMatrix(source, moved); }, SoundSource::kOperationMatrix, 84},
        {"velocity", [&] { SoundSource::SetVelocity(source, Vector(1.0f, 2.0f, 3.0f, 4.0f)); },
         SoundSource::kOperationVelocity, 36},
        {"altitude override", [&] { SoundSource::SetAltitudeOverride(source, 1.5f); },
         SoundSource::kOperationAltitudeOverride, 24},
        // 89 + n + m: "Step" and "step_01.ogg".
        {"play", [&] { SoundSource::Play(source, "step_01.ogg", &block, "Step"); },
         SoundSource::kOperationPlay, 89 + 4 + 11},
        {"play without an entry", [&] { SoundSource::Play(source, "hum.ogg", nullptr, nullptr); },
         SoundSource::kOperationPlay, 89 + 0 + 7},
        {"destroy", [&] { SoundSource::Destroy(source); }, SoundSource::kOperationDestroy, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        c.send();
        const PeekedRecord record = PeekOldest();
        EXPECT_EQ(record.Id, kCommandCallFunction);
        EXPECT_EQ(record.Length, c.length);
        EXPECT_NE(record.At<u64>(0), 0u) << "the handler";
        EXPECT_EQ(record.At<u32>(kOperationOffset), c.operation);
        EXPECT_EQ(record.At<u64>(kSourceOffset), reinterpret_cast<u64>(source));
        TickAt(100.0);
        EXPECT_FALSE(engine.Ring().BeginRead()) << "the worker handled it";
    }
    // The worker has already deleted the source, so TearDown must not destroy it again.
    Forget(source);
}

TEST_F(SoundSourceCommands, ThePayloadsCarryTheirFieldsInOrder)
{
    SoundSource* source = MakeSource();

    SoundSource::SetMatrix(source, SourcePlacedAt(7.0f, 8.0f, 9.0f));
    PeekedRecord record = PeekOldest();
    // The floats travel row by row: i = 13 is row 3, column 1, the y of the position, so 8.0 lies
    // at 20 + 52 = 72.
    for (u32 i = 0; i < 16; ++i)
        EXPECT_EQ(record.At<float>(kOwnPayloadOffset + 4 * i),
                  SourcePlacedAt(7.0f, 8.0f, 9.0f)[i / 4][i % 4]);
    TickAt(100.0);

    SoundSource::SetVelocity(source, Vector(1.0f, 2.0f, 3.0f, 4.0f));
    record = PeekOldest();
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(record.At<float>(kOwnPayloadOffset + 4 * i), static_cast<float>(i + 1));
    TickAt(100.0);

    SoundSource::SetAltitudeOverride(source, -1.0f);
    // At answers 0 for a read past the payload's end, so a missing value could not pass for -1.
    EXPECT_EQ(PeekOldest().At<float>(kOwnPayloadOffset), -1.0f);
    TickAt(100.0);

    SoundParamWrapper block = SoundParamWrapper::Defaults();
    block.Channel = 5;
    block.EmitterSoundsLimit = 2;
    const u32 id = SoundSource::Play(source, "step_01.ogg", &block, "Step");
    record = PeekOldest();
    // The offsets run 20 for the id, 24 for the block, 80 and 84 for the two lengths, 88 for the
    // names.
    u32 at = kOwnPayloadOffset;
    EXPECT_EQ(record.At<u32>(at), id);
    at += 4;
    const SoundParamWrapper carried = record.At<SoundParamWrapper>(at);
    EXPECT_EQ(std::memcmp(&carried, &block, sizeof(block)), 0);
    at += sizeof(SoundParamWrapper);
    EXPECT_EQ(record.At<u32>(at), 4u);
    EXPECT_EQ(record.At<u32>(at + 4), 11u);
    at += 8;
    const std::string names(record.Payload.begin() + at, record.Payload.end());
    // The count of 16 keeps the closing zero (4 + 11 + 1); without it the expected string would
    // stop at 15 characters.
    EXPECT_EQ(names, std::string("Stepstep_01.ogg\0", 16))
        << "the entry without, the file with its terminator";
    TickAt(100.0);

    // No block: the engine's defaults travel.
    SoundSource::Play(source, "hum.ogg", nullptr, nullptr);
    const SoundParamWrapper defaults = PeekOldest().At<SoundParamWrapper>(kOwnPayloadOffset + 4);
    EXPECT_EQ(std::memcmp(&defaults, &SoundParamWrapper::GetDefault(), sizeof(defaults)), 0);
    TickAt(100.0);
}

TEST_F(SoundSourceCommands, PlaysTakeTheEnginesIdsAndNullsSendNothing)
{
    SoundSource* source = MakeSource();
    // System sounds and source sounds draw on one counter, so calls that alternate between them
    // get consecutive ids.
    const u32 first = engine.PlaySystemSound("ui/click.ogg", nullptr, nullptr);
    const u32 second = SoundSource::Play(source, "step.ogg", nullptr, "Step");
    const u32 third = engine.PlaySystemSound("ui/click.ogg", nullptr, nullptr);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, second + 1);

    TickAt(100.0);
    EXPECT_EQ(SoundSource::Play(source, nullptr, nullptr, "Step"), 0u);
    EXPECT_EQ(SoundSource::Play(nullptr, "step.ogg", nullptr, "Step"), 0u);
    SoundSource::SetMatrix(nullptr, Matrix::ONE);
    SoundSource::SetVelocity(nullptr, Vector());
    SoundSource::SetAltitudeOverride(nullptr, 1.0f);
    SoundSource::Destroy(nullptr);
    EXPECT_FALSE(engine.Ring().BeginRead());

    // A name too long for one command is refused whole, and logged.
    LogCapture log;
    // As long as the whole ring, so the name alone leaves no room for the record's other fields.
    const std::string huge(engine.Ring().Capacity(), 'x');
    EXPECT_EQ(SoundSource::Play(source, huge.c_str(), nullptr, nullptr), 0u);
    EXPECT_EQ(log.Count("SoundSource::Play - name too long to play"), 1);
    EXPECT_FALSE(engine.Ring().BeginRead());
}

// While no sound thread runs nothing would ever handle a command: sources
// send none, and Destroy deletes at once (the leak checker sees the rest).
TEST_F(SoundSourceCommands, WithoutARunningSoundThreadCommandsAreDroppedAndDestroyDeletesAtOnce)
{
    // With no engine set, sources turn to the program's own, GetSoundEngine().
    SoundSource::SetEngine(nullptr);
    ASSERT_FALSE(GetSoundEngine().IsRunning());
    SoundCommandLog programCommands;
    // Not MakeSource: Destroy deletes this one within the test, and TearDown would destroy it a
    // second time.
    SoundSource* source = new SoundSource(SourcePlacedAt(1.0f, 2.0f, 3.0f));

    const u32 first = SoundSource::Play(source, "step.ogg", nullptr, "Step");
    const u32 second = SoundSource::Play(source, "step.ogg", nullptr, "Step");
    EXPECT_GT(first, 0u);
    EXPECT_EQ(second, first + 1) << "ids are still handed out";
    SoundSource::SetMatrix(source, SourcePlacedAt(4.0f, 5.0f, 6.0f));
    SoundSource::SetVelocity(source, Vector(1.0f, 0.0f, 0.0f, 0.0f));
    SoundSource::SetAltitudeOverride(source, 2.0f);
    EXPECT_EQ(source->GetMatrix(), SourcePlacedAt(1.0f, 2.0f, 3.0f));
    SoundSource::Destroy(source);
    EXPECT_TRUE(programCommands.All().empty());

    // The same holds for an engine made but never started.
    DrivenSoundEngine idle;
    SoundSource::SetEngine(&idle);
    source = new SoundSource(Matrix::ONE);
    SoundSource::Play(source, "step.ogg", nullptr, nullptr);
    SoundSource::Destroy(source);
    EXPECT_FALSE(idle.Ring().BeginRead());
    // The idle engine ends with this scope, so sources must stop pointing to it first.
    SoundSource::SetEngine(&engine);
}
} // namespace
