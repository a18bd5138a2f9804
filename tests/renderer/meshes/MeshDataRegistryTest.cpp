// The registry of live mesh rendering data: instances listed from
// construction to destruction, in order, and kept consistent while several
// threads make and delete them.
#include "renderer/meshes/MeshTemplateRenderingData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace meshregistrytest
{
std::vector<MeshTemplateRenderingData*> LiveInstances()
{
    std::vector<MeshTemplateRenderingData*> live;
    MeshTemplateRenderingData::ForEachLiveInstance(
        [](MeshTemplateRenderingData& data, void* user)
        { static_cast<std::vector<MeshTemplateRenderingData*>*>(user)->push_back(&data); },
        &live);
    return live;
}

// The instances of `live` that are among `ours`, in the order listed.
std::vector<MeshTemplateRenderingData*> Among(const std::vector<MeshTemplateRenderingData*>& live,
                                              const std::vector<MeshTemplateRenderingData*>& ours)
{
    std::vector<MeshTemplateRenderingData*> found;
    for (MeshTemplateRenderingData* data : live)
        if (std::find(ours.begin(), ours.end(), data) != ours.end())
            found.push_back(data);
    return found;
}

TEST(MeshDataRegistryTest, ListsLiveInstancesInConstructionOrder)
{
    auto* a = new MeshTemplateRenderingData;
    auto* b = new MeshTemplateRenderingData;
    auto* c = new MeshTemplateRenderingData;
    const std::vector<MeshTemplateRenderingData*> ours = {a, b, c};
    EXPECT_EQ(Among(LiveInstances(), ours), ours);

    // Unlinking the middle, the last and then the first keeps the rest.
    delete b;
    EXPECT_EQ(Among(LiveInstances(), ours), (std::vector<MeshTemplateRenderingData*>{a, c}));
    delete c;
    auto* d = new MeshTemplateRenderingData;
    EXPECT_EQ(Among(LiveInstances(), {a, d}), (std::vector<MeshTemplateRenderingData*>{a, d}));
    delete a;
    EXPECT_EQ(Among(LiveInstances(), {a, d}), (std::vector<MeshTemplateRenderingData*>{d}));
    delete d;
    EXPECT_TRUE(Among(LiveInstances(), {a, b, c, d}).empty());
}

TEST(MeshDataRegistryTest, ThreadsMakingAndDeletingInstancesLeaveTheListWhole)
{
    const size_t before = LiveInstances().size();
    std::atomic<bool> stop{false};
    std::thread walker(
        [&]
        {
            // Walking while others link and unlink must always end.
            while (!stop.load())
                LiveInstances();
        });
    std::vector<std::thread> makers;
    for (int t = 0; t < 4; ++t)
    {
        makers.emplace_back(
            []
            {
                for (int i = 0; i < 300; ++i)
                {
                    std::unique_ptr<MeshTemplateRenderingData> first(new MeshTemplateRenderingData);
                    std::unique_ptr<MeshTemplateRenderingData> second(new MeshTemplateRenderingData);
                    first.reset(); // unlinked from the middle or the end
                }
            });
    }
    for (std::thread& maker : makers)
        maker.join();
    stop.store(true);
    walker.join();
    EXPECT_EQ(LiveInstances().size(), before);
}
} // namespace meshregistrytest
