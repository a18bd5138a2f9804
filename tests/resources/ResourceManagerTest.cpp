/*
 * Exercises the resource manager from the test thread while its worker handles the commands posted
 * to its ring. Most tests add resources to the pools, post a load, an eviction or a file request,
 * call Flush to wait for the worker, and then check reference counts, load states, deletions and
 * log lines. Where the order of two threads matters, a WorkerGate stops the worker inside a
 * command so that later commands stay queued. The manager, the creators, the poll interval and the
 * mounts are shared by the whole process, so tests put back what they change.
 */
#include "ResourceManagerFixture.h"
#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "platform/Thread.h"
#include "reflection/TemplateTypeTable.h"
#include "rendercore/files/StreamingFileReader.h"
#include "support/TempHome.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace
{
// Shared by the test thread and the worker. There is one pair for all gates, so only one gate may
// exist at a time.
std::atomic<bool> g_gateOpen{false};
std::atomic<bool> g_gateEntered{false};

// Runs on the worker as an ordinary call command. It reports its arrival first, which the
// WorkerGate constructor waits for, and then keeps the worker busy until Open.
void WaitAtGate(BaseThread*, u32, CommandBuffer&)
{
    g_gateEntered.store(true);
    while (!g_gateOpen.load())
        platform::SleepMilliseconds(1);
}

void WriteHostFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lowest byte first: 5 becomes 05 00 00 00. The braces build the string from four characters, so
// zero bytes are kept.
std::string LE32(u32 value)
{
    return std::string{static_cast<char>(value), static_cast<char>(value >> 8),
                       static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
}
} // namespace

WorkerGate::WorkerGate(BaseThread& worker)
{
    // Both flags are reset before the post. Later, the reset could wipe out the worker's arrival
    // and leave the loop below waiting for ever, or the worker could run through a gate left open
    // by an earlier test.
    g_gateOpen.store(false);
    g_gateEntered.store(false);
    worker.PostCall(&WaitAtGate, 0);
    // On return the worker is known to be inside the gate, so whatever is posted next stays
    // queued. Flush must not be called while the gate is shut, since it waits for that same
    // worker.
    while (!g_gateEntered.load())
        platform::SleepMilliseconds(1);
}

// May be called more than once, as the destructor calls it again. It does not wait for the worker,
// so tests call Flush afterwards.
void WorkerGate::Open()
{
    g_gateOpen.store(true);
}

TEST_F(ResourceManagerTest, AReleasedResourceStaysLoadedAndFindableUntilAnEviction)
{
    Add("Wall");
    // The index ignores case: "WALL" and "wall" both find "Wall". Each Find takes a reference that
    // needs its own Release, whereas Add takes none.
    Resource* wall = Find("WALL");
    ASSERT_NE(wall, nullptr);
    wall->Load(false);
    wall->Release();
    EXPECT_EQ(wall->GetReferenceCount(), 0);

    Resource* again = Find("wall");
    EXPECT_EQ(again, wall);
    EXPECT_EQ(again->GetLoadState(), kResourceLoaded);
    again->Release();
    EXPECT_FALSE(WasDeleted("Wall"));

    // The count is 0 by now, so the eviction deletes the resource and the pointers wall and again
    // must not be used after it. The checks go by name instead.
    EvictAndWait(ResourceManager::kAllTypes);
    EXPECT_TRUE(WasDeleted("Wall"));
    EXPECT_EQ(Find("wall"), nullptr);
    EXPECT_TRUE(log.Contains("Evicting resources"));
    EXPECT_TRUE(log.Contains("Evicted 1 resources"));
    EXPECT_TRUE(log.Contains("Removing unused resource: Wall"));
}

// Templates hold their textures: an eviction that deletes a template lets a
// later pass of the same command collect what only the template held.
TEST_F(ResourceManagerTest, AnEvictionFreesTemplatesAndThenTheTexturesOnlyTheyHeld)
{
    TestResource* lamp = Add("Lamp", kResourceTemplate);
    Add("LampSkin");
    // The reference taken by Find passes to the template, which is why the test does not release
    // it.
    lamp->Hold(Find("LampSkin"));

    EvictAndWait(1u << kResourceTemplate);
    EXPECT_TRUE(WasDeleted("Lamp"));
    EXPECT_FALSE(WasDeleted("LampSkin")) << "textures were not selected";

    TestResource* chair = Add("Chair", kResourceTemplate);
    Add("ChairSkin");
    chair->Hold(Find("ChairSkin"));
    log.Clear();
    EvictAndWait(ResourceManager::kAllTypesButShaders);
    // The list covers both evictions: Lamp went in the first, the other three in the second.
    // LampSkin was already unreferenced, yet it follows Chair, so templates are collected ahead of
    // textures. The log was cleared in between and therefore counts 3, not 4.
    EXPECT_EQ(DeletedTestResources(), (std::vector<std::string>{"Lamp", "Chair", "LampSkin", "ChairSkin"}));
    EXPECT_TRUE(log.Contains("Evicted 3 resources"));
}

TEST_F(ResourceManagerTest, AnEvictionByFlagTakesOnlyTheUnreferencedResourcesWithThatFlag)
{
    manager.AddResourceFlags(Add("LoadingScreen"), kResourceFlagLoadingScreen);
    Add("Scene");
    Resource* held = Add("HeldScreen");
    manager.AddResourceFlags(held, kResourceFlagLoadingScreen);
    held->AddRef();

    // The third argument selects the flag bits to look at and the fourth the value they must have.
    // "Scene" lacks the flag and "HeldScreen" has it but is referenced, so both stay.
    EvictAndWait(ResourceManager::kAllTypes, kResourceFlagLoadingScreen, kResourceFlagLoadingScreen);
    EXPECT_EQ(DeletedTestResources(), (std::vector<std::string>{"LoadingScreen"}));
    held->Release();
}

TEST_F(ResourceManagerTest, ALoadOnTheWorkerRunsThereAndALoadedResourcePostsNothing)
{
    TestResource* rug = Add("Rug");
    rug->Load(true);
    EXPECT_EQ(rug->GetLoadState(), kResourceLoaded);
    manager.Flush(); // the command drops its reference after the state changes
    EXPECT_EQ(rug->loads.load(), 1);
    EXPECT_NE(rug->loadThread, std::this_thread::get_id());
    EXPECT_EQ(rug->GetReferenceCount(), 0) << "the command drops the reference it was posted with";
    EXPECT_TRUE(log.Contains("Loading texture: Rug"));
    EXPECT_TRUE(log.Contains("Resource loaded successfully (Rug) in "));

    // An unchanged write offset in the command ring shows that neither call posted a command.
    const u32 posted = manager.Ring().WriteOffset();
    rug->Load(true);
    manager.LoadResourceNow(rug);
    EXPECT_EQ(manager.Ring().WriteOffset(), posted);
    EXPECT_EQ(rug->loads.load(), 1);

    rug->Load(false);
    EXPECT_EQ(rug->loads.load(), 1) << "a loaded resource is not loaded again here either";
}

// A resource a worker-side load needs is loaded at once: queued, it would
// wait behind the command that waits for it.
TEST_F(ResourceManagerTest, ALoadAskedForOnTheWorkerItselfRunsThereAtOnce)
{
    // PostCall takes a plain function, so the lambda cannot capture. A static gives it access to
    // the resource.
    static TestResource* s_needed = nullptr;
    s_needed = Add("Needed");
    manager.PostCall([](BaseThread*, u32, CommandBuffer&) { s_needed->Load(true); }, 0);
    manager.Flush();
    EXPECT_EQ(s_needed->GetLoadState(), kResourceLoaded);
    EXPECT_EQ(s_needed->loads.load(), 1);
    EXPECT_NE(s_needed->loadThread, std::this_thread::get_id());
}

TEST_F(ResourceManagerTest, ALoadHereOfAQueuedResourceRunsHereAndTheQueuedCommandOnlySkips)
{
    TestResource* crate = Add("Crate");
    {
        WorkerGate gate(manager);
        // Despite its name this call only queues the load: with the worker held, the state stays
        // at loading and the one reference belongs to the waiting command.
        manager.LoadResourceNow(crate);
        EXPECT_EQ(crate->GetLoadState(), kResourceLoading);
        EXPECT_EQ(crate->GetReferenceCount(), 1);
        // The loading state does not stop a load on this thread. When the gate opens, the worker
        // finds the resource loaded, skips it and drops the command's reference.
        crate->Load(false);
        EXPECT_EQ(crate->GetLoadState(), kResourceLoaded);
    }
    manager.Flush();
    EXPECT_EQ(crate->loads.load(), 1);
    EXPECT_EQ(crate->loadThread, std::this_thread::get_id());
    EXPECT_EQ(crate->GetReferenceCount(), 0);
    EXPECT_TRUE(log.Contains(
        "Resource load request skipped. The resource have already been loaded in between (Crate)"));
}

TEST_F(ResourceManagerTest, FailedAndSkippedLoadsAreLoggedAndStillFinish)
{
    TestResource* broken = Add("Broken");
    broken->succeed = false;
    broken->Load(true);
    // A failed load ends in the loaded state too, so the blocking call above returns instead of
    // waiting for a success that never comes.
    EXPECT_EQ(broken->GetLoadState(), kResourceLoaded);
    manager.Flush();
    EXPECT_EQ(log.Count("Resource loading failed (Broken)"), 1);
    // The count of 1 above makes sure that this loop meets the line; otherwise the severity check
    // could pass without having run.
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text == "Resource loading failed (Broken)")
        {
            EXPECT_EQ(line.severity, kLogError);
        }
    }

    // Clears the texture bit alone. The skipped texture still reaches the loaded state, with its
    // load counter at 0.
    SetLoadableTypes(ResourceManager::kAllTypes & ~(1u << kResourceTexture));
    TestResource* texture = Add("Skipped");
    TestResource* font = Add("Loaded", kResourceFont);
    texture->Load(true);
    font->Load(false);
    manager.Flush();
    EXPECT_EQ(texture->GetLoadState(), kResourceLoaded);
    EXPECT_EQ(texture->loads.load(), 0);
    EXPECT_TRUE(log.Contains("Resource loading skipped (Skipped)"));
    EXPECT_EQ(font->loads.load(), 1) << "only the cleared type is skipped";
}

// The optimised-template stream: each record is a u32 length and the record.
// A null entry, and an entry loaded in between, skip their records.
TEST_F(ResourceManagerTest, ALoadListSkipsExactlyTheRecordsOfNullAndLoadedEntries)
{
    testsupport::TempHome home;
    const std::string path = home.Path() + "/Cellar.opt";
    // The records start at bytes 0, 7, 16 and 24 and pair up with the four list entries in order.
    // "hello" belongs to the null entry and "skip" to the one loaded in between, so "last" gets
    // "xy" only if both were passed over with their length fields.
    WriteHostFile(path, LE32(3) + "abc" + LE32(5) + "hello" + LE32(4) + "skip" + LE32(2) + "xy");
    FileReader stream(("/" + path).c_str(), nullptr, nullptr, kFileFlagNone);
    ASSERT_TRUE(stream.IsOpen());

    TestResource* first = Add("First", kResourceTemplate);
    TestResource* between = Add("Between", kResourceTemplate);
    TestResource* last = Add("Last", kResourceTemplate);
    // Only these two read from the shared stream. "Between" has none set, so loading it early does
    // not move the read position the worker depends on.
    first->stream = &stream;
    last->stream = &stream;

    manager.SetOptimizedTemplateStream(&stream, stream.GetSize());
    Resource* list[] = {first, nullptr, between, last};
    {
        WorkerGate gate(manager);
        manager.QueueLoadList(list, 4);
        // Queueing alone marks an entry as loading and takes a reference for it, before the worker
        // has reached the list.
        EXPECT_EQ(last->GetLoadState(), kResourceLoading);
        EXPECT_EQ(last->GetReferenceCount(), 1);
        between->Load(false); // in between, from a file of its own
    }
    manager.Flush();
    // The stream is a local, so the manager must let go of it before the test ends, but only after
    // Flush, when the worker has finished reading.
    manager.SetOptimizedTemplateStream(nullptr);

    EXPECT_EQ(first->record, "abc");
    EXPECT_EQ(last->record, "xy");
    EXPECT_EQ(between->loads.load(), 1);
    EXPECT_TRUE(log.Contains("already been loaded in between (Between)"));
    for (TestResource* resource : {first, between, last})
    {
        EXPECT_EQ(resource->GetLoadState(), kResourceLoaded);
        EXPECT_EQ(resource->GetReferenceCount(), 0);
    }
}

TEST_F(ResourceManagerTest, AWholeFileIsReadIntoANewBufferAndAnEmptyPathPostsNothing)
{
    testsupport::TempHome home;
    std::filesystem::create_directories(home.Path() + "/scenes");
    WriteHostFile(home.Path() + "/scenes/Cellar.BinaryScene", "scene bytes");
    WriteHostFile(home.Path() + "/scenes/Empty.BinaryScene", "");
    ASSERT_TRUE(FileSystem::Get().MountDirectory("scenes", ("/" + home.Path() + "/scenes").c_str()));

    u8* scene = nullptr;
    u8* missing = nullptr;
    u8* empty = nullptr;
    // The worker stores the buffer through the given address, so the pointers must stay valid, and
    // must not be read, until Flush returns. The caller owns the buffer and frees it with MemFree.
    manager.RequestReadWholeFile(&scene, "Cellar", "BinaryScene", "scenes");
    manager.RequestReadWholeFile(&missing, "Nowhere", "BinaryScene", "scenes");
    manager.RequestReadWholeFile(&empty, "Empty", "BinaryScene", "scenes");
    manager.Flush();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(scene), 11), "scene bytes");
    MemFree(scene);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(empty, nullptr);

    // Null and empty names are dropped before anything reaches the ring, so its write offset stays
    // put across all three requests.
    const u32 posted = manager.Ring().WriteOffset();
    manager.RequestReadWholeFile(&missing, nullptr, nullptr, nullptr);
    manager.RequestReadWholeFile(&missing, "", "", "");
    manager.RequestPreloadList("", nullptr, "");
    EXPECT_EQ(manager.Ring().WriteOffset(), posted);
    FileSystem::Get().UnmountAll();
}

TEST_F(ResourceManagerTest, ItsWorkerServesStreamingReadersUntilItCloses)
{
    testsupport::TempHome home;
    std::filesystem::create_directories(home.Path() + "/sounds");
    // The i / 251 term breaks the 256-byte period of i * 7. Without it, bytes 0 and 4096 would be
    // equal and data misplaced by a whole ring would go unnoticed; with it they are 0 and 16.
    std::string theme(20'000, '\0');
    for (size_t i = 0; i < theme.size(); ++i)
        theme[i] = static_cast<char>(i * 7 + i / 251);
    WriteHostFile(home.Path() + "/sounds/Theme.ogg", theme);
    ASSERT_TRUE(FileSystem::Get().MountDirectory("sounds", ("/" + home.Path() + "/sounds").c_str()));
    EXPECT_EQ(StreamingFileReader::GetServiceThread(), &manager);

    auto* whole = new StreamingFileReader(4096, "Theme", "ogg", "sounds", false);
    auto* leftOpen = new StreamingFileReader(4096, "Theme", "ogg", "sounds", true);
    std::string read(theme.size(), '\0');
    // One read of 20000 bytes through a ring of 4096 succeeds only if the worker keeps refilling
    // the ring while this thread consumes it.
    EXPECT_EQ(whole->Read(read.data(), static_cast<u32>(read.size())), theme.size());
    EXPECT_EQ(read, theme);
    whole->Close();

    // Closing the manager ends the streams still open: the consumer gets what
    // the ring held, then the end, instead of waiting for ever.
    manager.Close();
    EXPECT_EQ(StreamingFileReader::GetServiceThread(), nullptr);
    // The ring was full when the manager closed, so a request for 20000 bytes yields 4096, and the
    // read after it yields 0 as the end of the stream.
    const u32 rest = leftOpen->Read(read.data(), static_cast<u32>(read.size()));
    EXPECT_EQ(rest, 4096u);
    EXPECT_EQ(read.substr(0, rest), theme.substr(0, rest));
    EXPECT_EQ(leftOpen->Read(read.data(), 1), 0u);
    leftOpen->Close();
    FileSystem::Get().UnmountAll();
}

TEST_F(ResourceManagerTest, APreloadListThatDoesNotOpenIsLoggedAndTheReadAheadIsDropped)
{
    Resource* next = Add("Next");
    manager.SetNextToPreheat(next);
    // The manager holds a reference to the resource it is to read ahead. The preload command has
    // to drop it even when the list cannot be opened, or the resource could not be evicted later.
    EXPECT_EQ(next->GetReferenceCount(), 1);
    manager.RequestPreloadList("Nowhere", "ResList", "scenes");
    manager.Flush();
    EXPECT_EQ(next->GetReferenceCount(), 0);
    ASSERT_TRUE(log.Contains("Cannot preload resource list from scenes/Nowhere.ResList"));
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find("Cannot preload") == 0)
        {
            EXPECT_EQ(line.severity, kLogError);
            EXPECT_EQ(line.channel, kChannelEngine);
        }
    }
}

TEST_F(ResourceManagerTest, ARemovedResourceGoesAtOnceWhenIdleAndAfterItsLastReleaseOtherwise)
{
    // No Flush follows, so the checks rely on the removal being complete when the call returns.
    manager.RequestRemoveResource(Add("Idle"), true);
    EXPECT_TRUE(WasDeleted("Idle"));

    Add("Busy");
    Resource* busy = Find("Busy");
    manager.RequestRemoveResource(busy, true);
    EXPECT_FALSE(WasDeleted("Busy"));
    EXPECT_EQ(Find("Busy"), nullptr) << "out of the index";
    // The resource has left the index but still has the reference from Find, so this eviction
    // passes it by. The one after the Release collects it, although no lookup can reach it any
    // more.
    EvictAndWait(ResourceManager::kAllTypes);
    EXPECT_FALSE(WasDeleted("Busy"));
    busy->Release();
    EvictAndWait(ResourceManager::kAllTypes);
    EXPECT_TRUE(WasDeleted("Busy"));
}

TEST_F(ResourceManagerTest, PoolsOfLaterLibrariesCreateOnlyThroughTheirCreators)
{
    EXPECT_EQ(manager.GetResource(kResourceShader, "Simple", 0, true, 0), nullptr);
    EXPECT_EQ(manager.GetResource(kResourceSound, "Door", 0, true, 0), nullptr);
    ResourceManager::SetShaderCreator([](const char* name, u32) -> Resource*
                                      { return new TestResource(name, kResourceShader); });
    Resource* shader = manager.GetResource(kResourceShader, "Simple", 0, true, 0);
    // The creator is reset before the ASSERT, so a failure there cannot leave it set for later
    // tests.
    ResourceManager::SetShaderCreator(nullptr);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(Find("simple", kResourceShader), shader);
    // Two references are held, one from the creating call and one from Find.
    shader->Release();
    shader->Release();

    constexpr u32 kTestType = 4000;
    static std::atomic<u32> s_createdType{0};
    EXPECT_EQ(manager.GetResource(kResourceTemplate, "Templates/Lamp", kTestType, true, 0), nullptr);
    // Creating a template takes both a class name for its type id and a creator. The calls around
    // this line lack first both, then the creator; the Chair call further down has the creator but
    // no class name for type 4001. That accounts for the two Lamp messages and the one Chair
    // message.
    GetTemplateTypeTable()[kTestType].m_className = "TestTemplate";
    EXPECT_EQ(manager.GetResource(kResourceTemplate, "Templates/Lamp", kTestType, true, 0), nullptr)
        << "no creator yet";
    ResourceManager::SetTemplateCreator(
        [](const char* name, u32 type) -> Resource*
        {
            s_createdType.store(type);
            return new TestResource(name, kResourceTemplate);
        });
    Resource* lamp = manager.GetResource(kResourceTemplate, "Templates/Lamp", kTestType, true, 0);
    EXPECT_EQ(manager.GetResource(kResourceTemplate, "Templates/Chair", kTestType + 1, true, 0), nullptr)
        << "a type id without a class name";
    ResourceManager::SetTemplateCreator(nullptr);
    GetTemplateTypeTable()[kTestType].m_className = nullptr;
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(s_createdType.load(), kTestType);
    lamp->Release();
    EXPECT_EQ(log.Count("Resource of name Templates/Lamp not created!"), 2);
    EXPECT_EQ(log.Count("Resource of name Templates/Chair not created!"), 1);
}

TEST_F(ResourceManagerTest, TheContentsDumpListsEachResourceAndTheTotals)
{
    Add("Wall")->SetDataSize(1234);
    Add("Door")->SetDataSize(66);
    Add("Tune", kResourceSound)->SetDataSize(5);
    // The type mask leaves out the sound, so the total is 1234 + 66 = 1300 for two resources.
    manager.RequestDumpResources(1u << kResourceTexture, true);
    EXPECT_TRUE(log.Contains("00000066\tDoor"));
    EXPECT_TRUE(log.Contains("00001234\tWall"));
    EXPECT_TRUE(log.Contains("Total resNum:2 resSize:1300"));
    EXPECT_FALSE(log.Contains("Tune"));
}

TEST_F(ResourceManagerTest, ClosingDeletesEveryResourceAndThePools)
{
    Add("Kept");
    Resource* kept = Find("Kept");
    ASSERT_NE(kept, nullptr);
    manager.Close();
    // The reference taken by Find does not protect the resource from Close, so kept must not be
    // used from here on.
    EXPECT_TRUE(WasDeleted("Kept")) << "the pool goes with what it still holds";
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_FALSE(manager.IsInitialised());
    for (u32 type = 0; type < kResourceTypeCount; ++type)
        EXPECT_EQ(manager.GetPool(type), nullptr) << type;
    EXPECT_EQ(manager.GetResource(kResourceTexture, "Kept", 0, true, 0), nullptr);
    EXPECT_TRUE(log.Contains("ResourceManager closing..."));
    EXPECT_TRUE(log.Contains("ResourceManager closed"));
    // A closed manager can be started again; TearDown then closes this second run.
    ASSERT_TRUE(manager.Init(false));
}

TEST_F(ResourceManagerTest, TheWorkerHasCaughtUpOnceEveryPostedCommandIsHandled)
{
    {
        WorkerGate gate(manager);
        manager.RequestEviction(ResourceManager::kAllTypes, 0, 0, 0);
        // The eviction sits behind the gate, so at least one posted command is certain to be
        // unhandled here.
        EXPECT_FALSE(manager.HasCaughtUp());
    }
    manager.Flush();
    // The flush record itself is released just after the flush answers.
    for (int waited = 0; waited < 5'000 && !manager.HasCaughtUp(); ++waited)
        platform::SleepMilliseconds(1);
    EXPECT_TRUE(manager.HasCaughtUp());
}

// A blocking load waits on the load's completion, with the poll interval as
// its time-out: with an interval far longer than the test, the wait can only
// end through the finished load, so no poll may run out.
TEST_F(ResourceManagerTest, ABlockingLoadReturnsWhenItsLoadFinishesWithoutAFurtherPoll)
{
    TestResource* door = Add("Door");
    ResourceLoadSignal& signal = manager.GetLoadSignal();
    const u32 interval = Resource::GetPollMilliseconds();
    Resource::SetPollMilliseconds(5'000);
    // The counters keep running from load to load, so the test compares differences and not
    // totals.
    const u64 pollsBefore = signal.Polls();
    const u64 timedOutBefore = signal.TimedOutPolls();
    {
        auto gate = std::make_unique<WorkerGate>(manager);
        // This thread blocks inside Load, so another one has to open the gate. It waits for the
        // first poll, because a load that finished earlier might need no poll at all and the
        // expected count of 1 would fail.
        std::thread opener(
            [&]
            {
                // Opens once the waiter has begun its first poll.
                while (signal.Polls() == pollsBefore)
                    platform::SleepMilliseconds(1);
                gate->Open();
            });
        door->Load(true);
        // The opener uses the gate, so it must be joined before the gate is destroyed at the end
        // of the block.
        opener.join();
    }
    // The interval applies to all resources, so the old value is put back.
    Resource::SetPollMilliseconds(interval);
    EXPECT_EQ(door->GetLoadState(), kResourceLoaded);
    EXPECT_EQ(door->loads.load(), 1);
    EXPECT_EQ(signal.Polls() - pollsBefore, 1u);
    EXPECT_EQ(signal.TimedOutPolls() - timedOutBefore, 0u) << "the wait ended by running out, not by the load";
    EXPECT_EQ(log.Count("Loading of Door is causing delay!"), 1);
}

// A load that takes long keeps warning on polls 0, 100, 200, ...: every poll
// but perhaps the last runs out, and the warnings follow the poll count.
TEST_F(ResourceManagerTest, ALoadThatDoesNotFinishWarnsOnEveryHundredthPoll)
{
    TestResource* vault = Add("Vault");
    ResourceLoadSignal& signal = manager.GetLoadSignal();
    const u32 interval = Resource::GetPollMilliseconds();
    Resource::SetPollMilliseconds(1);
    const u64 pollsBefore = signal.Polls();
    const u64 timedOutBefore = signal.TimedOutPolls();
    {
        auto gate = std::make_unique<WorkerGate>(manager);
        std::thread opener(
            [&]
            {
                // Keeps the load pending for at least 250 polls of about a millisecond, enough to
                // pass the warnings at polls 0, 100 and 200.
                while (signal.Polls() - pollsBefore < 250)
                    platform::SleepMilliseconds(1);
                gate->Open();
            });
        vault->Load(true);
        opener.join();
    }
    Resource::SetPollMilliseconds(interval);
    const u64 polls = signal.Polls() - pollsBefore;
    const u64 timedOut = signal.TimedOutPolls() - timedOutBefore;
    ASSERT_GE(polls, 250u);
    // Only the last poll can be ended by the finished load, and it may also run out just before
    // that, so the count is either polls - 1 or polls.
    EXPECT_GE(timedOut, polls - 1);
    EXPECT_LE(timedOut, polls);
    // The opener may react late, so the expected number comes from the real poll count: 250 polls
    // give 249 / 100 + 1 = 3 warnings, and 301 polls give 4.
    EXPECT_EQ(log.Count("Loading of Vault is causing delay!"), static_cast<int>((polls - 1) / 100 + 1));
}
