#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

#include <memory>

class RenderingContextBase;
struct RendererLightData;

// Render flags of a submitted context that choose its scene lists, and the
// passes the scene pass draws them in.
inline constexpr u32 kSceneFlagForward = 0x20;
inline constexpr u32 kSceneFlagGBuffer = 0x40;
inline constexpr u32 kSceneFlagSolidNonDeferred = 0x80;
inline constexpr u32 kSceneFlagsDeferred = kSceneFlagGBuffer | kSceneFlagSolidNonDeferred;
inline constexpr u32 kSceneFlagOutlined = 0x200;

// Pass numbers handed to a context's draw.
inline constexpr u32 kScenePassForward = 1;
inline constexpr u32 kScenePassGBuffer = 2;
inline constexpr u32 kScenePassSolidNonDeferred = 8;
inline constexpr u32 kScenePassImmediate = 16;

// Render-pass flags of a scene pass (render task 41).
inline constexpr u32 kScenePassFogOff = 0x400;
inline constexpr u32 kScenePassNoDeferred = 0x10000;
inline constexpr u32 kScenePassNoOutlineGridOrFakeShadows = 0x20000;
inline constexpr u32 kScenePassAmbientOcclusion = 0x80000;
// Any of these: the sun pass draws without its shadow map.
inline constexpr u32 kScenePassShadowlessMask = 0x30B011;

// One context of the deferred list (also the outlined list's entry).
struct SceneContextEntry
{
    RenderingContextBase* context = nullptr;
    u32 flags = 0;
    u32 unused = 0;
};
static_assert(sizeof(SceneContextEntry) == 16);

// One forward item: the context's world matrix as submitted, the context,
// its flags and its forward category (its rendering pass number, 0 to 5).
struct SceneForwardItem
{
    Matrix world;
    RenderingContextBase* context = nullptr;
    u32 flags = 0;
    u32 category = 0;
};
static_assert(sizeof(SceneForwardItem) == 80);

// A forward item's sort record: the key and the item's slot.
struct SceneSortRecord
{
    float key = 0.0f;
    u32 index = 0;
};
static_assert(sizeof(SceneSortRecord) == 8);

// Where the camera stands for the sort keys: its position and its forward
// axis (x, y, z used).
struct SceneViewPoint
{
    Vector position{0.0f, 0.0f, 0.0f, 1.0f};
    Vector forward{0.0f, 0.0f, 1.0f, 0.0f};
};

// The scene lists a frame gathers its rendering contexts and lights into
// between render tasks 40 and 41, with their fixed capacities, overflow
// rules and the two sorts. Allocated once with their full sizes when the
// device starts and freed when it closes; never grown. Render thread only;
// no locks.
//
// Overflow: a full deferred or outlined list drops further entries; a full
// forward list wraps to slot 0 (later items overwrite the earliest, the
// count grows again from 1) and raises the overflow flag; a full light list
// drops further lights. The scene pass reports full lists once per pass.
class SceneLists
{
public:
    static constexpr u32 kDeferredCapacity = 8192;
    static constexpr u32 kForwardCapacity = 1280;
    static constexpr u32 kOutlinedCapacity = 1024;
    static constexpr u32 kLightCapacity = 512;
    static constexpr u32 kForwardCategories = 6;
    // The key of a deferred entry whose box is invalid, and the distance
    // every key is shifted by.
    static constexpr float kKeyBase = 10000.0f;
    static constexpr u32 kDepthBuckets = 128;

    SceneLists() = default;
    ~SceneLists() = default;
    SceneLists(const SceneLists&) = delete;
    SceneLists& operator=(const SceneLists&) = delete;

    void Allocate();
    void Free();
    bool IsAllocated() const { return m_deferred != nullptr; }

    // ---- The gathering window ----

    // Task 40: opens the window and empties the deferred, forward, outlined
    // and light lists and the overflow flag. Nothing while not allocated.
    void BeginGathering();
    // Task 41's end: closes the window; the lists keep their contents.
    void EndGathering() { m_gathering = false; }
    bool IsGathering() const { return m_gathering; }
    // The end of a frame: empties every list, clears the overflow flag and
    // closes the window.
    void Clear();

    // Task 63 while the window is open: `context` with `flags` goes to every
    // list its flags choose (see the class comment). The forward key uses
    // `view`; the outlined list takes the context only when its outline
    // mask under `flags` shares a bit with `outlineMask`. A forward item's
    // category is the context's rendering pass; a pass above 5 counts as 5.
    void Submit(RenderingContextBase& context, u32 flags, const SceneViewPoint& view, u32 outlineMask);
    // Task 38 while the window is open and the list has room; otherwise the
    // light is dropped. Null is dropped.
    void AddLight(const RendererLightData* light);
    // A light record that dies leaves the list at once (the order of the
    // rest is kept).
    void ForgetLight(const RendererLightData* light);
    // A context that dies leaves every list at once (the order of the rest
    // is kept; the category table empties when a forward item leaves, and
    // the next BucketForwardItems builds it again).
    void ForgetContext(const RenderingContextBase* context);

    // ---- Sort keys and sorts ----

    // The signed distance along the view's forward axis from the camera to
    // the point of the context's local box (placed by `world`) nearest to
    // the camera.
    static float NearestBoxDistance(const RenderingContextBase& context, const Matrix& world,
                                    const SceneViewPoint& view);
    // (d + 10000) x sort scale + sort offset.
    static float ForwardSortKey(const RenderingContextBase& context, const Matrix& world,
                                const SceneViewPoint& view);
    // d + sort offset + 10000 with the context's world matrix; 10000 when
    // its local box is invalid (minimum above maximum on some axis).
    static float DeferredSortKey(const RenderingContextBase& context, const SceneViewPoint& view);
    // qsort comparison of two SceneSortRecords: descending by the key's
    // bits read as an unsigned integer (1 when a's are smaller, -1 when
    // larger, 0 when equal).
    static int CompareForwardKeys(const void* a, const void* b);

    // Front to back: a stable 128-bucket counting sort of the deferred list
    // by DeferredSortKey (equal keys all fall into bucket 0).
    void SortDeferredByDepth(const SceneViewPoint& view);
    // Counts the forward items per category, lays the categories out in
    // order 0 to 5 and copies each sort record to its category's next slot,
    // keeping submission order inside a category.
    void BucketForwardItems();
    // qsorts one category's records with CompareForwardKeys.
    void SortForwardCategory(u32 category);

    // ---- Contents ----

    u32 GetDeferredCount() const { return m_deferredCount; }
    const SceneContextEntry& GetDeferred(u32 index) const { return m_deferred[index]; }
    u32 GetForwardCount() const { return m_forwardCount; }
    const SceneForwardItem& GetForwardItem(u32 index) const { return m_forwardItems[index]; }
    const SceneSortRecord& GetForwardKey(u32 index) const { return m_forwardKeys[index]; }
    bool HasForwardOverflow() const { return m_forwardOverflow; }
    u32 GetOutlinedCount() const { return m_outlinedCount; }
    const SceneContextEntry& GetOutlined(u32 index) const { return m_outlined[index]; }
    u32 GetLightCount() const { return m_lightCount; }
    const RendererLightData* GetLight(u32 index) const { return m_lights[index]; }
    // The list as an array of GetLightCount() entries.
    const RendererLightData* const* GetLights() const { return m_lights.get(); }
    // The category table of the last BucketForwardItems.
    u32 GetCategoryCount(u32 category) const { return m_categoryCounts[category]; }
    u32 GetCategoryStart(u32 category) const { return m_categoryStarts[category]; }
    const SceneSortRecord& GetCategoryRecord(u32 slot) const { return m_categoryRecords[slot]; }

private:
    std::unique_ptr<SceneContextEntry[]> m_deferred;
    std::unique_ptr<SceneForwardItem[]> m_forwardItems;
    std::unique_ptr<SceneSortRecord[]> m_forwardKeys;
    std::unique_ptr<SceneContextEntry[]> m_outlined;
    std::unique_ptr<const RendererLightData*[]> m_lights;
    std::unique_ptr<SceneSortRecord[]> m_categoryRecords;
    // The deferred sort's temporaries (a key and a bucket per entry, and the
    // sorted copy), allocated with the lists: the render thread's stack
    // stays small.
    std::unique_ptr<float[]> m_sortKeys;
    std::unique_ptr<u8[]> m_sortBuckets;
    std::unique_ptr<SceneContextEntry[]> m_sortedDeferred;
    u32 m_deferredCount = 0;
    u32 m_forwardCount = 0;
    u32 m_outlinedCount = 0;
    u32 m_lightCount = 0;
    u32 m_categoryCounts[kForwardCategories] = {};
    u32 m_categoryStarts[kForwardCategories] = {};
    bool m_gathering = false;
    bool m_forwardOverflow = false;
};
