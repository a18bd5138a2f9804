/*
 * Pins the byte layout of the commands that SoundEngine puts in its ring. Each test calls the
 * engine's methods without a running worker, drains the ring on its own thread through TakeRecords
 * and compares what it finds with the expected records. The later tests cover calls that must
 * queue nothing and a ring that is filled past its capacity.
 */
#include "audio/SoundEngine.h"
#include "audio/engine/SoundCommandIds.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Every command's record, byte for byte, as the sound thread reads it.

namespace
{
// Builds an expected payload by appending fields with no padding between them. The type of each
// argument sets its width, which is why the cases spell out u32{5} or u64{0} and not a bare
// number.
struct Bytes
{
    std::vector<u8> data;
    // Copies the value in the machine's own byte order, so T must be trivially copyable.
    template <typename T> Bytes& Put(T value)
    {
        u8 raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        data.insert(data.end(), raw, raw + sizeof(T));
        return *this;
    }
    // The caller's length decides whether the terminator goes in: 5 for "Music" leaves it out, 16
    // for the 15 characters of "music/theme.ogg" includes it.
    Bytes& Text(const char* text, size_t n)
    {
        data.insert(data.end(), text, text + n);
        return *this;
    }
};

struct Record
{
    u32 id = 0;
    std::vector<u8> payload;
};

// The records queued on an engine whose worker does not run.
std::vector<Record> TakeRecords(SoundEngine& engine)
{
    std::vector<Record> records;
    CommandBuffer& ring = engine.Ring();
    while (ring.BeginRead())
    {
        Record record{ring.ReadId(), {}};
        // The cursor points into the ring, so the payload is copied out before EndRead gives the
        // record up.
        record.payload.assign(ring.ReadCursor(), ring.ReadCursor() + ring.ReadLength());
        // Records without a command are left out of the result but still have to be ended, or the
        // loop would not move past them.
        if (record.id != kCommandNone)
            records.push_back(record);
        ring.EndRead();
    }
    ring.PublishReadOffset();
    return records;
}

// Only the value of this pointer matters, as no object lives there. Its eight bytes all differ, so
// a shortened or reordered pointer shows in the comparison.
SoundSource* const kOwner = reinterpret_cast<SoundSource*>(u64{0x1122334455667788});

struct CommandCase
{
    const char* name;
    std::function<void(SoundEngine&)> send;
    u32 id;
    Bytes payload;
};
} // namespace

TEST(SoundEngineCommandBytes, EachOperationQueuesItsRecordFieldByField)
{
    SoundParamWrapper block;
    block.Flags = 0x41;
    block.Channel = 3;
    block.PlayedSoundsLimit = 2;
    Matrix listener = Matrix::ONE;
    // Four different numbers in one row make a transposed or shifted matrix visible in the bytes.
    listener[3] = Vector(1.0f, 2.0f, 3.0f, 1.0f);
    Bytes listenerBytes;
    for (int row = 0; row < 4; ++row)
        listenerBytes.Put(listener[row].x).Put(listener[row].y).Put(listener[row].z).Put(listener[row].w);

    // Field order is not always argument order: StopSound(7, 0.8f, kOwner) stores the id, then the
    // owner, then the float, 4 + 8 + 4 = 16 bytes. The length stored for a loop file counts the
    // terminator, so "a;b" gives 4, and a null name gives 0 with no text after it.
    const std::vector<CommandCase> cases = {
        {"listener", [&](SoundEngine& e) { e.SetListener(listener); }, 11, listenerBytes},
        {"zoom", [](SoundEngine& e) { e.SetSceneZoomCorrection(0.75f); }, 12, Bytes().Put(0.75f)},
        {"volumes", [](SoundEngine& e) { e.SetVolumes(0.1f, 0.2f, 0.3f); }, 13,
         Bytes().Put(0.1f).Put(0.2f).Put(0.3f)},
        {"channel volume", [](SoundEngine& e) { e.SetChannelVolume(5, 0.5f, 2.0f, 1); }, 14,
         Bytes().Put(u32{5}).Put(0.5f).Put(2.0f).Put(i32{1})},
        {"all channels", [](SoundEngine& e) { e.SetChannelVolume(SoundEngine::kAllChannels, 0.5f, 0.0f, 0); },
         14, Bytes().Put(u32{0xFFFFFFFF}).Put(0.5f).Put(0.0f).Put(i32{0})},
        {"master", [](SoundEngine& e) { e.SetMasterVolume(0.0f, 1.0f, 0); }, 15,
         Bytes().Put(0.0f).Put(1.0f).Put(i32{0})},
        {"channel ratio", [](SoundEngine& e) { e.SetChannelFrequencyRatio(15, 1.5f, 3.0f, 3); }, 16,
         Bytes().Put(u32{15}).Put(1.5f).Put(3.0f).Put(i32{3})},
        {"stop", [](SoundEngine& e) { e.StopSound(7, 0.8f, kOwner); }, 18,
         Bytes().Put(u32{7}).Put(u64{0x1122334455667788}).Put(0.8f)},
        {"exit loop", [](SoundEngine& e) { e.ExitLoop(SoundEngine::kAllSounds, nullptr); }, 19,
         Bytes().Put(u32{0xFFFFFFFF}).Put(u64{0})},
        {"pause", [](SoundEngine& e) { e.PauseSound(7, 0.5f, kOwner, 0xFFFFFFFF); }, 20,
         Bytes().Put(u32{7}).Put(u64{0x1122334455667788}).Put(0.5f).Put(i32{-1})},
        {"resume", [](SoundEngine& e) { e.ResumeSound(7, 0.0f, nullptr, 4); }, 21,
         Bytes().Put(u32{7}).Put(u64{0}).Put(0.0f).Put(i32{4})},
        {"volume", [](SoundEngine& e) { e.SetVolume(9, 0.25f, 1.0f, 2, kOwner); }, 22,
         Bytes().Put(u32{9}).Put(u64{0x1122334455667788}).Put(0.25f).Put(1.0f).Put(i32{2})},
        {"ratio", [](SoundEngine& e) { e.SetFrequencyRatio(9, 0.5f, 0.0f, 0, nullptr); }, 23,
         Bytes().Put(u32{9}).Put(u64{0}).Put(0.5f).Put(0.0f).Put(i32{0})},
        {"loop file", [](SoundEngine& e) { e.SetLoopFile(4, "a;b"); }, 24,
         Bytes().Put(u32{4}).Put(u32{4}).Text("a;b", 4)},
        {"no loop file", [](SoundEngine& e) { e.SetLoopFile(4, nullptr); }, 24,
         Bytes().Put(u32{4}).Put(u32{0})},
        {"log", [](SoundEngine& e) { e.LogActiveSoundInstances(); }, 25, Bytes()},
        {"deactivate", [](SoundEngine& e) { e.OnAppDeactivate(); }, 26, Bytes()},
        {"activate", [](SoundEngine& e) { e.OnAppActivate(); }, 27, Bytes()},
        {"stop channel", [](SoundEngine& e) { e.StopChannelSounds(6, 0.5f); }, 28,
         Bytes().Put(u32{6}).Put(0.5f)},
    };
    for (const CommandCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new engine for each case starts with an empty ring, so exactly one record can be
        // demanded.
        SoundEngine engine;
        c.send(engine);
        const std::vector<Record> records = TakeRecords(engine);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].id, c.id);
        EXPECT_EQ(records[0].payload, c.payload.data);
    }
}

TEST(SoundEngineCommandBytes, PlayCarriesIdBlockLengthsNamesAndTheFileTerminator)
{
    SoundEngine engine;
    SoundParamWrapper block;
    block.Flags = SoundParamWrapper::kFlagStreamed;
    block.LoopCount = 0;
    const u32 first = engine.PlaySystemSound("music/theme.ogg", &block, "Music");
    const u32 second = engine.PlaySystemSound("ui/click.wav", nullptr, nullptr);
    EXPECT_EQ(engine.PlaySystemSound(nullptr, &block, "x"), 0u);
    EXPECT_EQ(second, first + 1);

    Bytes expected;
    expected.Put(first);
    expected.Put(block);
    // Both lengths stand before both texts and leave out the terminator. Only the file name is
    // followed by one: its length is 15, but 16 bytes are stored.
    expected.Put(u32{5}).Put(u32{15}).Text("Music", 5).Text("music/theme.ogg", 16);
    Bytes defaults;
    // A null block is sent as the default block, and a null second name as length 0 with no bytes.
    defaults.Put(second)
        .Put(SoundParamWrapper::GetDefault())
        .Put(u32{0})
        .Put(u32{12})
        .Text("ui/click.wav", 13);

    const std::vector<Record> records = TakeRecords(engine);
    ASSERT_EQ(records.size(), 2u); // the null name queued nothing
    EXPECT_EQ(records[0].id, 17u);
    EXPECT_EQ(records[0].payload, expected.data);
    EXPECT_EQ(records[1].payload, defaults.data);
}

TEST(SoundEngineCommandBytes, ChannelsOutsideTheGroupsAreLoggedAndQueueNothing)
{
    LogCapture log;
    SoundEngine engine;
    // Channels 15 and kAllChannels are accepted in the cases above; 16 and -2 lie just outside
    // them.
    EXPECT_FALSE(engine.SetChannelVolume(16, 0.5f, 0.0f, 0));
    EXPECT_FALSE(engine.SetChannelFrequencyRatio(-2, 1.0f, 0.0f, 0));
    EXPECT_TRUE(TakeRecords(engine).empty());
    EXPECT_TRUE(log.Contains("SetChannelVolume - channel 16 out of range"));
    EXPECT_TRUE(log.Contains("SetChannelFrequencyRatio - channel -2 out of range"));
}

TEST(SoundEngineCommandBytes, AWorkerThatDoesNotRunDropsTheOldestCommandsInsteadOfBlocking)
{
    SoundEngine engine;
    // Far more than the ring holds: the producer must never wait for a worker.
    for (int i = 0; i < 10'000; ++i)
        engine.StopSound(static_cast<u32>(i), 0.0f, nullptr);
    const std::vector<Record> records = TakeRecords(engine);
    ASSERT_FALSE(records.empty());
    u32 last = 0;
    // The payload of a stop begins with the id it was given, so the newest command must be the
    // last one left. How many older ones survive depends on the ring's size and is not checked.
    std::memcpy(&last, records.back().payload.data(), sizeof(last));
    EXPECT_EQ(last, 9'999u);
}

TEST(SoundEngineCommandBytes, ANameTooLongForOneRecordIsRefusedWithoutBlocking)
{
    LogCapture log;
    SoundEngine engine;
    // The refusal has to come before any wait for space, since no worker is there to free it and a
    // wait would hang the test.
    const std::string huge(40'000, 'a');
    EXPECT_EQ(engine.PlaySystemSound(huge.c_str(), nullptr, nullptr), 0u);
    engine.SetLoopFile(1, huge.c_str());
    EXPECT_TRUE(TakeRecords(engine).empty());
    EXPECT_TRUE(log.Contains("name too long to play"));
}
