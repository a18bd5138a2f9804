// The scene lists: which lists a submitted context lands in, their
// capacities and overflow rules, the forward and deferred sort keys, the
// forward category table and the two sorts, and the lists letting go of
// contexts and lights that die.
#include "FakeSceneContext.h"

#include "renderer/lighting/RendererLightData.h"
#include "renderer/passes/SceneLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace scenelisttest
{
using scenefakes::FakeSceneContext;

// A point-sized box: the nearest point is the placement itself.
const BoundingBox4 kPointBox{Vector(0.0f, 0.0f, 0.0f, 1.0f), Vector(0.0f, 0.0f, 0.0f, 1.0f)};
const BoundingBox4 kInvertedBox{Vector(1.0f, 1.0f, 1.0f, 1.0f), Vector(-1.0f, -1.0f, -1.0f, 1.0f)};

Vector At(float z)
{
    return Vector(0.0f, 0.0f, z, 1.0f);
}

// Entry i of a long run carries i in its flags' high bits, so that what was
// kept shows.
u32 Tagged(u32 flag, u32 i)
{
    return flag | (i << 12);
}

// Lists allocated and open, seen from the origin along +z.
class SceneListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Lists.Allocate();
        Lists.BeginGathering();
    }
    void Submit(FakeSceneContext& context, u32 flags, u32 outlineMask = ~0u)
    {
        Lists.Submit(context, flags, View, outlineMask);
    }
    // The contexts of the deferred list, in list order.
    std::vector<const RenderingContextBase*> DeferredOrder() const
    {
        std::vector<const RenderingContextBase*> order;
        for (u32 i = 0; i < Lists.GetDeferredCount(); ++i)
            order.push_back(Lists.GetDeferred(i).context);
        return order;
    }

    SceneLists Lists;
    SceneViewPoint View;
};
} // namespace scenelisttest

using namespace scenelisttest;

TEST_F(SceneListsTest, FullListsDropFurtherEntriesAndTheForwardListWraps)
{
    FakeSceneContext context;
    context.OutlineMask = 1;
    struct Case
    {
        const char* name;
        u32 flag;
        u32 capacity;
        u32 (SceneLists::*count)() const;
        const SceneContextEntry& (SceneLists::*entry)(u32) const;
    };
    const Case cases[] = {
        {"G-buffer", kSceneFlagGBuffer, 8192, &SceneLists::GetDeferredCount, &SceneLists::GetDeferred},
        {"solid non-deferred", kSceneFlagSolidNonDeferred, 8192, &SceneLists::GetDeferredCount,
         &SceneLists::GetDeferred},
        {"outlined", kSceneFlagOutlined, 1024, &SceneLists::GetOutlinedCount, &SceneLists::GetOutlined},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Lists.BeginGathering();
        for (u32 i = 0; i <= c.capacity; ++i)
            Submit(context, Tagged(c.flag, i));
        EXPECT_EQ((Lists.*c.count)(), c.capacity);
        EXPECT_EQ((Lists.*c.entry)(c.capacity - 1).flags, Tagged(c.flag, c.capacity - 1))
            << "the last one kept";
        EXPECT_FALSE(Lists.HasForwardOverflow());
    }

    // The forward list: full at 1280 without overflow; the 1281st item
    // overwrites the first and the count starts again from 1.
    Lists.BeginGathering();
    for (u32 i = 0; i < SceneLists::kForwardCapacity; ++i)
        Submit(context, Tagged(kSceneFlagForward, i));
    EXPECT_EQ(Lists.GetForwardCount(), 1280u);
    EXPECT_FALSE(Lists.HasForwardOverflow());
    Submit(context, Tagged(kSceneFlagForward, 1280));
    EXPECT_EQ(Lists.GetForwardCount(), 1u);
    EXPECT_TRUE(Lists.HasForwardOverflow());
    EXPECT_EQ(Lists.GetForwardItem(0).flags, Tagged(kSceneFlagForward, 1280));
    EXPECT_EQ(Lists.GetForwardKey(0).index, 0u);
    // A new window starts without the overflow.
    Lists.BeginGathering();
    EXPECT_FALSE(Lists.HasForwardOverflow());
    EXPECT_EQ(Lists.GetForwardCount(), 0u);

    // Lights: 512, then dropped; null never joins.
    RendererLightData kept(kLightKindPoint);
    RendererLightData dropped(kLightKindSpot);
    for (u32 i = 0; i < SceneLists::kLightCapacity; ++i)
        Lists.AddLight(&kept);
    Lists.AddLight(&dropped);
    EXPECT_EQ(Lists.GetLightCount(), 512u);
    EXPECT_EQ(Lists.GetLight(511), &kept);
    Lists.BeginGathering();
    Lists.AddLight(nullptr);
    EXPECT_EQ(Lists.GetLightCount(), 0u);
}

TEST_F(SceneListsTest, TheFlagsAndTheOutlineMasksChooseTheLists)
{
    struct Case
    {
        u32 flags;
        u32 contextMask;
        u32 outlineMask;
        u32 deferred, forward, outlined;
    };
    const Case cases[] = {
        {0x40, 0, ~0u, 1, 0, 0},    {0x80, 0, ~0u, 1, 0, 0},
        {0xC0, 0, ~0u, 1, 0, 0}, // one deferred entry for both deferred passes
        {0x20, 0, ~0u, 0, 1, 0},    {0x200, 0x2, 0x6, 0, 0, 1},
        {0x200, 0x2, 0x4, 0, 0, 0}, // no shared outline group
        {0x200, 0x0, ~0u, 0, 0, 0}, // the context draws no outline
        {0x2E0, 0x1, 0x1, 1, 1, 1}, // one context in every list
        {0x100, 0x1, ~0u, 0, 0, 0}, {0x0, 0x1, ~0u, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags << " masks 0x" << c.contextMask
                                        << " / 0x" << c.outlineMask);
        FakeSceneContext context;
        context.OutlineMask = c.contextMask;
        Lists.BeginGathering();
        Submit(context, c.flags, c.outlineMask);
        ASSERT_EQ(Lists.GetDeferredCount(), c.deferred);
        ASSERT_EQ(Lists.GetForwardCount(), c.forward);
        ASSERT_EQ(Lists.GetOutlinedCount(), c.outlined);
        if (c.deferred != 0)
        {
            EXPECT_EQ(Lists.GetDeferred(0).context, &context);
        }
        if (c.forward != 0)
        {
            EXPECT_EQ(Lists.GetForwardItem(0).context, &context);
        }
        if (c.outlined != 0)
        {
            EXPECT_EQ(Lists.GetOutlined(0).flags, c.flags);
        }
        Lists.Clear();
    }
}

TEST_F(SceneListsTest, NothingIsListedOutsideAnOpenWindow)
{
    FakeSceneContext context;
    RendererLightData light(kLightKindPoint);
    Submit(context, 0x60);
    Lists.AddLight(&light);

    // Closing the window keeps what was gathered and takes nothing more.
    Lists.EndGathering();
    Submit(context, 0x60);
    Lists.AddLight(&light);
    EXPECT_EQ(Lists.GetDeferredCount(), 1u);
    EXPECT_EQ(Lists.GetForwardCount(), 1u);
    EXPECT_EQ(Lists.GetLightCount(), 1u);

    // The frame's end empties everything and keeps the window shut.
    Lists.Clear();
    EXPECT_FALSE(Lists.IsGathering());
    Submit(context, 0x60);
    EXPECT_EQ(Lists.GetDeferredCount() + Lists.GetForwardCount() + Lists.GetLightCount(), 0u);

    // Lists that were never allocated open no window and ignore everything.
    SceneLists unallocated;
    unallocated.BeginGathering();
    EXPECT_FALSE(unallocated.IsGathering());
    unallocated.Submit(context, 0x2E0, View, ~0u);
    unallocated.AddLight(&light);
    unallocated.SortDeferredByDepth(View);
    unallocated.BucketForwardItems();
    unallocated.SortForwardCategory(1);
    unallocated.ForgetContext(&context);
    EXPECT_EQ(unallocated.GetDeferredCount() + unallocated.GetForwardCount() + unallocated.GetLightCount(),
              0u);
}

// The forward key (d + 10000) x scale + offset, d measured along the view
// from the camera to the nearest point of the placed box; the item keeps the
// world matrix and the category it was submitted with.
TEST_F(SceneListsTest, ForwardItemsKeepTheirPlacementCategoryAndKey)
{
    Matrix turned;
    turned.LoadYRotation(90.0f);
    turned.rows[3] = At(10.0f);
    const BoundingBox4 longInX{Vector(-4.0f, -1.0f, -1.0f, 1.0f), Vector(4.0f, 1.0f, 1.0f, 1.0f)};
    struct Case
    {
        const char* name;
        Matrix world;
        BoundingBox4 box;
        float offset, scale;
        u32 pass, category;
        float key;
    };
    Matrix ahead = Matrix::ONE;
    ahead.rows[3] = At(10.0f);
    Matrix behind = Matrix::ONE;
    behind.rows[3] = At(-10.0f);
    const Case cases[] = {
        {"ahead", ahead, BoundingBox4::UNITCUBE3D, 0.0f, 1.0f, 1, 1, 10009.0f},
        {"scaled and offset", ahead, BoundingBox4::UNITCUBE3D, 3.0f, 2.0f, 4, 4, 20021.0f},
        {"behind the camera", behind, BoundingBox4::UNITCUBE3D, 0.0f, 1.0f, 0, 0, 9991.0f},
        {"turned: the long side faces the camera", turned, longInX, 0.0f, 1.0f, 5, 5, 10006.0f},
        {"inverted box: its placement", ahead, kInvertedBox, 0.0f, 1.0f, 2, 2, 10010.0f},
        {"a pass past the last category", ahead, BoundingBox4::UNITCUBE3D, 0.0f, 1.0f, 7, 5, 10009.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeSceneContext context;
        context.SetWorld(c.world);
        context.SetBox(c.box);
        context.SetSort(c.offset, c.scale);
        context.SetPass(c.pass);
        Lists.BeginGathering();
        Submit(context, 0x20 | 0x1000);
        ASSERT_EQ(Lists.GetForwardCount(), 1u);
        const SceneForwardItem& item = Lists.GetForwardItem(0);
        EXPECT_EQ(item.world, c.world);
        EXPECT_EQ(item.context, &context);
        EXPECT_EQ(item.flags, 0x1020u);
        EXPECT_EQ(item.category, c.category);
        EXPECT_FLOAT_EQ(Lists.GetForwardKey(0).key, c.key);
        EXPECT_EQ(Lists.GetForwardKey(0).index, 0u);
    }
}

// Descending by the key's bits read as an unsigned integer: for negative
// keys the order turns over, and 0 and -0 are not equal.
TEST(SceneListsKeys, CompareForwardKeysOrdersByTheUnsignedBits)
{
    struct Case
    {
        float a, b;
        int expected;
    };
    const Case cases[] = {
        {1.0f, 2.0f, 1},  {2.0f, 1.0f, -1},  {3.0f, 3.0f, 0},  {-1.0f, 1.0f, -1},
        {1.0f, -1.0f, 1}, {-1.0f, -2.0f, 1}, {0.0f, -0.0f, 1},
    };
    for (const Case& c : cases)
    {
        const SceneSortRecord a{c.a, 0};
        const SceneSortRecord b{c.b, 1};
        EXPECT_EQ(SceneLists::CompareForwardKeys(&a, &b), c.expected) << c.a << " against " << c.b;
    }
}

TEST_F(SceneListsTest, ForwardItemsAreBucketedByCategoryInSubmissionOrderThenSortedNearestLast)
{
    const u32 passes[] = {3, 1, 3, 0, 5, 1};
    std::vector<std::unique_ptr<FakeSceneContext>> contexts;
    for (u32 i = 0; i < 6; ++i)
    {
        contexts.push_back(
            std::make_unique<FakeSceneContext>(At(10.0f * static_cast<float>(i + 1)), passes[i]));
        Submit(*contexts.back(), kSceneFlagForward);
    }
    Lists.BucketForwardItems();
    const u32 counts[] = {1, 2, 0, 2, 0, 1};
    const u32 starts[] = {0, 1, 3, 3, 5, 5};
    for (u32 category = 0; category < 6; ++category)
    {
        EXPECT_EQ(Lists.GetCategoryCount(category), counts[category]) << category;
        EXPECT_EQ(Lists.GetCategoryStart(category), starts[category]) << category;
    }
    const auto slots = [this]
    {
        std::vector<u32> items;
        for (u32 slot = 0; slot < 6; ++slot)
            items.push_back(Lists.GetCategoryRecord(slot).index);
        return items;
    };
    EXPECT_EQ(slots(), (std::vector<u32>{3, 1, 5, 0, 2, 4}));

    // Sorting one category puts its farthest item (largest key) first and
    // leaves the others alone; a category past the table is ignored.
    Lists.SortForwardCategory(1);
    Lists.SortForwardCategory(3);
    Lists.SortForwardCategory(9);
    EXPECT_EQ(slots(), (std::vector<u32>{3, 5, 1, 2, 0, 4}));
}

TEST_F(SceneListsTest, TheDeferredSortIsAStableFrontToBackBucketSort)
{
    const auto sorted = [this](const std::vector<FakeSceneContext*>& submitted)
    {
        Lists.BeginGathering();
        for (FakeSceneContext* context : submitted)
            Submit(*context, kSceneFlagGBuffer);
        Lists.SortDeferredByDepth(View);
        return DeferredOrder();
    };
    using Order = std::vector<const RenderingContextBase*>;

    // Front to back.
    FakeSceneContext far(At(30.0f)), near(At(10.0f)), middle(At(20.0f));
    EXPECT_EQ(sorted({&far, &near, &middle}), (Order{&near, &middle, &far}));

    // 128 buckets over the key range: keys 50.2 and 50.1 of 0 to 100 share
    // bucket 63 and keep their submission order.
    FakeSceneContext d100(At(100.0f)), d50a(At(50.2f)), d50b(At(50.1f)), d0(At(0.0f));
    for (FakeSceneContext* context : {&d100, &d50a, &d50b, &d0})
        context->SetBox(kPointBox);
    EXPECT_EQ(sorted({&d100, &d50a, &d50b, &d0}), (Order{&d0, &d50a, &d50b, &d100}));

    // Equal keys all fall into bucket 0: nothing moves.
    FakeSceneContext same[4];
    EXPECT_EQ(sorted({&same[2], &same[0], &same[3], &same[1]}),
              (Order{&same[2], &same[0], &same[3], &same[1]}));

    // An inverted box has key 10000 (distance 0) wherever it stands; the
    // sort offset counts, the distance scale does not.
    FakeSceneContext inverted(At(50.0f)), behind(At(-5.0f)), ahead(At(5.0f));
    inverted.SetBox(kInvertedBox);
    behind.SetBox(kPointBox);
    ahead.SetBox(kPointBox);
    EXPECT_FLOAT_EQ(SceneLists::DeferredSortKey(inverted, View), 10000.0f);
    EXPECT_EQ(sorted({&ahead, &inverted, &behind}), (Order{&behind, &inverted, &ahead}));
    ahead.SetSort(3.0f, 2.0f);
    EXPECT_FLOAT_EQ(SceneLists::DeferredSortKey(ahead, View), 10008.0f);

    // Entries move whole: each keeps its own flags.
    Lists.BeginGathering();
    Submit(far, kSceneFlagGBuffer | 0x1000);
    Submit(near, kSceneFlagSolidNonDeferred);
    Lists.SortDeferredByDepth(View);
    EXPECT_EQ(Lists.GetDeferred(0).context, &near);
    EXPECT_EQ(Lists.GetDeferred(0).flags, kSceneFlagSolidNonDeferred);
    EXPECT_EQ(Lists.GetDeferred(1).flags, kSceneFlagGBuffer | 0x1000u);
}

TEST_F(SceneListsTest, ForgottenContextsAndLightsLeaveEveryListInOrder)
{
    FakeSceneContext a(At(10.0f)), b(At(20.0f)), c(At(30.0f)), unlisted;
    for (FakeSceneContext* context : {&a, &b, &c})
    {
        context->OutlineMask = 1;
        Submit(*context, 0x2E0);
    }
    const float keyOfC = Lists.GetForwardKey(2).key;
    Lists.BucketForwardItems();
    Lists.ForgetContext(&unlisted);
    EXPECT_EQ(Lists.GetCategoryCount(1), 3u) << "nothing left, nothing changes";

    Lists.ForgetContext(&b);
    ASSERT_EQ(Lists.GetDeferredCount(), 2u);
    ASSERT_EQ(Lists.GetOutlinedCount(), 2u);
    ASSERT_EQ(Lists.GetForwardCount(), 2u);
    EXPECT_EQ(DeferredOrder(), (std::vector<const RenderingContextBase*>{&a, &c}));
    EXPECT_EQ(Lists.GetOutlined(1).context, &c);
    EXPECT_EQ(Lists.GetForwardItem(1).context, &c);
    EXPECT_EQ(Lists.GetForwardItem(1).world.rows[3], At(30.0f));
    // C's sort record moved with it and names its new slot.
    EXPECT_EQ(Lists.GetForwardKey(1).index, 1u);
    EXPECT_EQ(Lists.GetForwardKey(1).key, keyOfC);
    EXPECT_EQ(Lists.GetCategoryCount(1), 0u) << "the old category table named B's slot";

    RendererLightData first(kLightKindPoint), second(kLightKindPoint), third(kLightKindTube);
    for (const RendererLightData* light : {&first, &second, &first, &third})
        Lists.AddLight(light);
    Lists.ForgetLight(&first);
    ASSERT_EQ(Lists.GetLightCount(), 2u);
    EXPECT_EQ(Lists.GetLight(0), &second);
    EXPECT_EQ(Lists.GetLight(1), &third);
}
