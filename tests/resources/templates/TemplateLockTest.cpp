/*
 * Runs template loads on the resource worker and the main thread at once and checks that both
 * sides finish with everything loaded. SetUp writes binary templates and their index, then starts
 * packed resources and the template manager, in that order because Init needs the files in place.
 * Each round posts one load per template to the worker, requests the same templates from the main
 * thread, drains the worker and then evicts the templates so that the next round loads afresh.
 */
#include "TemplateTestFiles.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateDataWriter.h"

#include <atomic>
#include <string>
#include <vector>

using namespace templatetest;

namespace
{
// Must stay below 256, because index + 1 is narrowed to a byte to make each GUID unique.
constexpr u32 kTemplateCount = 40;
constexpr u32 kRounds = 6;

std::string PathOf(u32 index)
{
    return "Crowd/Member" + std::to_string(index);
}

// Atomic because the worker increments it while the main thread resets and reads it.
std::atomic<u32> g_workerLoads{0};

// What a preload list does with a "templates/" entry, on the resource worker.
void LoadOnWorker(BaseThread*, u32 index, CommandBuffer&)
{
    // `false` says that the caller is not on the manager's thread. The call hands out a reference,
    // which is released below whether or not the load succeeded.
    EntityTemplate* loaded = TemplateManager::Get().LoadTemplate(PathOf(index).c_str(), false);
    if (loaded != nullptr)
    {
        if (loaded->GetLoadState() == kResourceLoaded)
            ++g_workerLoads;
        loaded->Release();
    }
}

class TemplateLockTest : public TemplateTest
{
protected:
    void SetUp() override
    {
        TemplateTest::SetUp();
        std::vector<std::string> paths;
        std::vector<TemplateIndexEntry> entries;
        // All paths are stored before any entry takes a c_str() pointer. Filling both vectors in
        // one loop would let a growing `paths` move its strings and leave earlier pointers
        // dangling.
        for (u32 i = 0; i < kTemplateCount; ++i)
            paths.push_back(PathOf(i));
        for (u32 i = 0; i < kTemplateCount; ++i)
        {
            entries.push_back({paths[i].c_str(), MakeGUID(static_cast<u8>(i + 1)), 0});
            folders.Write("templates/" + paths[i] + ".BinaryTemplate",
                          BinaryRecord(MakeGUID(static_cast<u8>(i + 1)), 0));
        }
        Dynarray<u8> index;
        ASSERT_TRUE(WriteTemplateIndex(entries.data(), kTemplateCount, "templates", index));
        folders.Write("templates/TemplateInfo.Bin", std::string(reinterpret_cast<const char*>(index.Data),
                                                                static_cast<size_t>(index.Size())));
        StartResources(true);
        ASSERT_TRUE(templates.Init());
    }
};
} // namespace

// The worker loads templates (taking the template lock) while the main thread
// creates the same templates and waits for the worker's loads. Were a load
// run while the lock is held, each side would wait for the other for ever.
TEST_F(TemplateLockTest, WorkerLoadsRacingMainThreadCreationAlwaysFinish)
{
    for (u32 round = 0; round < kRounds; ++round)
    {
        g_workerLoads = 0;
        for (u32 i = 0; i < kTemplateCount; ++i)
            resources.PostCall(&LoadOnWorker, i);
        // The worker gets its calls from 0 upwards and this loop runs from 39 down to 0, so the
        // two sides meet on the same templates. Testing before the decrement lets the unsigned
        // counter reach 0 without wrapping.
        for (u32 i = kTemplateCount; i-- > 0;)
        {
            const std::string path = PathOf(i);
            if (i % 2 == 0)
            {
                EntityTemplate* loaded = templates.LoadTemplate(path.c_str(), true);
                ASSERT_NE(loaded, nullptr);
                EXPECT_EQ(loaded->GetLoadState(), static_cast<u32>(kResourceLoaded));
                loaded->Release();
            }
            else
            {
                // Unlike LoadTemplate, this lookup gives the caller no reference to release.
                EntityTemplate* found = templates.GetTemplateByGUID(MakeGUID(static_cast<u8>(i + 1)), true);
                ASSERT_NE(found, nullptr);
                EXPECT_EQ(found->GetLoadState(), static_cast<u32>(kResourceLoaded));
            }
        }
        // Flush must come before the counter is read, as posted calls may still be running, and
        // before the next round resets it.
        resources.Flush();
        EXPECT_EQ(g_workerLoads.load(), kTemplateCount) << "round " << round;
        templates.ReleaseIdleTemplates();
    }
    EXPECT_FALSE(log.Contains("Resource loading failed")) << log.All();
}
