/*
 * Collects a frame's contexts and lights into fixed arrays while a gathering window is open, then
 * orders the contexts by depth. Submit routes a context by its flags and captures a forward item's
 * world matrix and sort key at that moment. SortDeferredByDepth reorders the deferred entries
 * themselves, while BucketForwardItems and then SortForwardCategory arrange small records that
 * name the items by slot. The lists hold bare pointers, so ForgetContext and ForgetLight must run
 * before a listed object goes away.
 */
#include "renderer/passes/SceneLists.h"

#include "core/math/BoundingBox4.h"
#include "renderer/RenderingContextBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
// Removes every element for which `gone` holds from the first `count`,
// keeping the order of the rest; answers the new count.
template <typename T, typename Gone> u32 RemoveKeepingOrder(T* elements, u32 count, Gone gone)
{
    // Compacts in place: `kept` never runs ahead of `i`, so a write cannot land on an element
    // still to be tested. Slots past the new count keep stale values.
    u32 kept = 0;
    for (u32 i = 0; i < count; ++i)
    {
        if (!gone(elements[i]))
            elements[kept++] = elements[i];
    }
    return kept;
}

u32 KeyBits(float key)
{
    // For positive keys the bit pattern rises with the value: 1.0f is 0x3F800000 and 2.0f is
    // 0x40000000. A key with its sign bit set reads as larger than every positive one.
    u32 bits = 0;
    std::memcpy(&bits, &key, sizeof(bits));
    return bits;
}

// The bucket of `key` between `minimum` and `minimum + 1 / scale`: keys
// that give no number (all keys equal, non-finite keys) fall into bucket 0.
u8 DepthBucket(float key, float minimum, float scale)
{
    // With keys from 10000 to 10254, `scale` is 1/254 and a key of 10127 gives 127 * 127 / 254 =
    // 63.5, so bucket 63.
    const float position = (key - minimum) * static_cast<float>(SceneLists::kDepthBuckets - 1) * scale;
    // Equal keys make `scale` infinite and the product 0 times infinity, a NaN. The negated test
    // catches it before the cast, which is undefined for a NaN.
    if (!(position >= 0.0f))
        return 0;
    if (position >= static_cast<float>(SceneLists::kDepthBuckets - 1))
        return static_cast<u8>(SceneLists::kDepthBuckets - 1);
    return static_cast<u8>(position);
}
} // namespace

void SceneLists::Allocate()
{
    // A forward item has exactly one category, so the category records need no more room than the
    // forward items. The sort temporaries match the deferred list.
    m_deferred = std::make_unique<SceneContextEntry[]>(kDeferredCapacity);
    m_forwardItems = std::make_unique<SceneForwardItem[]>(kForwardCapacity);
    m_forwardKeys = std::make_unique<SceneSortRecord[]>(kForwardCapacity);
    m_outlined = std::make_unique<SceneContextEntry[]>(kOutlinedCapacity);
    m_lights = std::make_unique<const RendererLightData*[]>(kLightCapacity);
    m_categoryRecords = std::make_unique<SceneSortRecord[]>(kForwardCapacity);
    m_sortKeys = std::make_unique<float[]>(kDeferredCapacity);
    m_sortBuckets = std::make_unique<u8[]>(kDeferredCapacity);
    m_sortedDeferred = std::make_unique<SceneContextEntry[]>(kDeferredCapacity);
}

void SceneLists::Free()
{
    m_deferred.reset();
    m_forwardItems.reset();
    m_forwardKeys.reset();
    m_outlined.reset();
    m_lights.reset();
    m_categoryRecords.reset();
    m_sortKeys.reset();
    m_sortBuckets.reset();
    m_sortedDeferred.reset();
    // The counts must drop to zero with the arrays: ForgetLight and ForgetContext test a count,
    // not IsAllocated, before they touch an array.
    Clear();
}

void SceneLists::BeginGathering()
{
    if (!IsAllocated())
        return;
    // The category table is not reset here; it describes the previous bucketing until
    // BucketForwardItems or Clear runs.
    m_deferredCount = 0;
    m_forwardCount = 0;
    m_outlinedCount = 0;
    m_lightCount = 0;
    m_forwardOverflow = false;
    m_gathering = true;
}

void SceneLists::Clear()
{
    m_deferredCount = m_forwardCount = m_outlinedCount = m_lightCount = 0;
    std::fill(std::begin(m_categoryCounts), std::end(m_categoryCounts), 0u);
    std::fill(std::begin(m_categoryStarts), std::end(m_categoryStarts), 0u);
    m_gathering = false;
    m_forwardOverflow = false;
}

void SceneLists::Submit(RenderingContextBase& context, u32 flags, const SceneViewPoint& view, u32 outlineMask)
{
    if (!m_gathering || !IsAllocated())
        return;
    // The three list tests are independent, so one context can land in several lists. Either
    // deferred flag is enough, and a context with both still gets one entry.
    if ((flags & kSceneFlagsDeferred) != 0 && m_deferredCount < kDeferredCapacity)
        m_deferred[m_deferredCount++] = SceneContextEntry{&context, flags, 0};
    if ((flags & kSceneFlagForward) != 0)
    {
        if (m_forwardCount == kForwardCapacity)
        {
            // With 1280 items stored, the next one takes slot 0 and the count becomes 1, so
            // readers then see just the items submitted since the wrap.
            m_forwardOverflow = true;
            m_forwardCount = 0;
        }
        const u32 slot = m_forwardCount++;
        SceneForwardItem& item = m_forwardItems[slot];
        item.world = context.GetWorldMatrix();
        item.context = &context;
        item.flags = flags;
        // A pass number past the last category draws with the last.
        item.category = std::min(context.GetRenderingPass(), kForwardCategories - 1);
        // The key comes from the copied matrix, so item and key agree even if the context moves
        // later in the frame.
        m_forwardKeys[slot] = SceneSortRecord{ForwardSortKey(context, item.world, view), slot};
    }
    if ((flags & kSceneFlagOutlined) != 0 && (context.GetDrawMask() & outlineMask) != 0 &&
        m_outlinedCount < kOutlinedCapacity)
        m_outlined[m_outlinedCount++] = SceneContextEntry{&context, flags, 0};
}

void SceneLists::AddLight(const RendererLightData* light)
{
    if (!m_gathering || light == nullptr || !IsAllocated() || m_lightCount >= kLightCapacity)
        return;
    // Duplicates are not filtered: a light added twice is listed twice, and ForgetLight removes
    // both entries.
    m_lights[m_lightCount++] = light;
}

void SceneLists::ForgetLight(const RendererLightData* light)
{
    if (m_lightCount == 0)
        return;
    m_lightCount = RemoveKeepingOrder(m_lights.get(), m_lightCount,
                                      [light](const RendererLightData* listed) { return listed == light; });
}

void SceneLists::ForgetContext(const RenderingContextBase* context)
{
    const auto isContext = [context](const SceneContextEntry& entry) { return entry.context == context; };
    if (m_deferredCount != 0)
        m_deferredCount = RemoveKeepingOrder(m_deferred.get(), m_deferredCount, isContext);
    if (m_outlinedCount != 0)
        m_outlinedCount = RemoveKeepingOrder(m_outlined.get(), m_outlinedCount, isContext);
    if (m_forwardCount == 0)
        return;
    // Items and their sort records move down together; each record keeps
    // naming its own item's slot.
    u32 kept = 0;
    for (u32 i = 0; i < m_forwardCount; ++i)
    {
        if (m_forwardItems[i].context == context)
            continue;
        if (kept != i)
        {
            m_forwardItems[kept] = m_forwardItems[i];
            m_forwardKeys[kept] = m_forwardKeys[i];
        }
        // A moved record still names its old slot: when item 1 of 0, 1, 2 leaves, item 2 moves to
        // slot 1 and its index must change from 2 to 1.
        m_forwardKeys[kept].index = kept;
        ++kept;
    }
    // Nothing left the forward list, so the category table still names the right slots and is
    // kept.
    if (kept == m_forwardCount)
        return;
    m_forwardCount = kept;
    // The category table named the old slots; the next bucketing rebuilds it.
    std::fill(std::begin(m_categoryCounts), std::end(m_categoryCounts), 0u);
    std::fill(std::begin(m_categoryStarts), std::end(m_categoryStarts), 0u);
}

float SceneLists::NearestBoxDistance(const RenderingContextBase& context, const Matrix& world,
                                     const SceneViewPoint& view)
{
    const BoundingBox4& box = context.GetLocalBounds();
    // An inverted box has no nearest point: its placement stands in for it.
    Vector nearest = world.rows[3];
    if (box.IsValid())
        box.GetNearestPoint(view.position, world, nearest);
    // Negative when the nearest point lies behind the camera: a camera at z = 5 facing +z and a
    // point at z = 2 give -3.
    return Vector::Dot3(view.forward, nearest - view.position);
}

float SceneLists::ForwardSortKey(const RenderingContextBase& context, const Matrix& world,
                                 const SceneViewPoint& view)
{
    const float distance = NearestBoxDistance(context, world, view);
    // The multiplier also scales the base, so small changes weigh heavily: a distance of 10 gives
    // 10010 at 1.0 but 10110.1 at 1.01. The base keeps keys positive for points behind the camera,
    // as the bitwise comparison needs for numeric order.
    return (distance + kKeyBase) * context.GetCameraDistanceSortOffsetMultiplier() + context.GetSortOffset();
}

float SceneLists::DeferredSortKey(const RenderingContextBase& context, const SceneViewPoint& view)
{
    // This returns before the sort offset is added, so the offset has no effect on an entry with
    // an invalid box.
    if (!context.GetLocalBounds().IsValid())
        return kKeyBase;
    return NearestBoxDistance(context, context.GetWorldMatrix(), view) + context.GetSortOffset() + kKeyBase;
}

int SceneLists::CompareForwardKeys(const void* a, const void* b)
{
    // Larger keys sort first, so with equal multipliers and offsets the farthest item leads its
    // category.
    const u32 left = KeyBits(static_cast<const SceneSortRecord*>(a)->key);
    const u32 right = KeyBits(static_cast<const SceneSortRecord*>(b)->key);
    if (left < right)
        return 1;
    if (left > right)
        return -1;
    return 0;
}

void SceneLists::SortDeferredByDepth(const SceneViewPoint& view)
{
    const u32 count = m_deferredCount;
    if (count < 2)
        return;
    // A key that is no number widens neither end.
    float minimum = std::numeric_limits<float>::infinity();
    float maximum = -std::numeric_limits<float>::infinity();
    for (u32 i = 0; i < count; ++i)
    {
        const float key = DeferredSortKey(*m_deferred[i].context, view);
        m_sortKeys[i] = key;
        if (key < minimum)
            minimum = key;
        if (key > maximum)
            maximum = key;
    }
    // The range has to be known before a key can be bucketed, hence the separate pass above. One
    // infinite key makes `scale` 0 and sends the whole list to bucket 0, which leaves its order
    // unchanged.
    const float scale = 1.0f / (maximum - minimum);
    u32 starts[kDepthBuckets] = {};
    for (u32 i = 0; i < count; ++i)
    {
        const u8 bucket = DepthBucket(m_sortKeys[i], minimum, scale);
        m_sortBuckets[i] = bucket;
        ++starts[bucket];
    }
    // Turns the bucket counts into first slots: counts 3, 0, 2 become starts 0, 3, 3.
    u32 running = 0;
    for (u32& start : starts)
    {
        const u32 inBucket = start;
        start = running;
        running += inBucket;
    }
    // Each start now serves as its bucket's write cursor. Walking the list in its old order is
    // what keeps the sort stable.
    for (u32 i = 0; i < count; ++i)
        m_sortedDeferred[starts[m_sortBuckets[i]]++] = m_deferred[i];
    std::copy(m_sortedDeferred.get(), m_sortedDeferred.get() + count, m_deferred.get());
}

void SceneLists::BucketForwardItems()
{
    std::fill(std::begin(m_categoryCounts), std::end(m_categoryCounts), 0u);
    for (u32 i = 0; i < m_forwardCount; ++i)
        ++m_categoryCounts[m_forwardItems[i].category];
    // A separate cursor per category, because m_categoryStarts must still hold the first slots
    // after the copy. Counts 2, 0, 3, 0, 0, 0 give starts 0, 2, 2, 5, 5, 5.
    u32 filled[kForwardCategories] = {};
    u32 running = 0;
    for (u32 category = 0; category < kForwardCategories; ++category)
    {
        m_categoryStarts[category] = running;
        filled[category] = running;
        running += m_categoryCounts[category];
    }
    // The records are copied, so m_forwardKeys stays parallel to m_forwardItems, which
    // ForgetContext relies on.
    for (u32 i = 0; i < m_forwardCount; ++i)
        m_categoryRecords[filled[m_forwardItems[i].category]++] = m_forwardKeys[i];
}

void SceneLists::SortForwardCategory(u32 category)
{
    // Needs the table of a BucketForwardItems run made after the last Submit. Since qsort is not
    // stable, items with equal keys may lose their submission order.
    if (category >= kForwardCategories || m_categoryCounts[category] < 2)
        return;
    std::qsort(&m_categoryRecords[m_categoryStarts[category]], m_categoryCounts[category],
               sizeof(SceneSortRecord), &CompareForwardKeys);
}
