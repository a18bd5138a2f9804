#include "DelegateTestSupport.h"
#include "game/shelter/DravonScene.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/VornexRenderer.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityConstants.h"
#include "scene/rendering/EntityRenderingContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The tactical-view overlay pass as the frame renderer drives it: what the
// delegate posts for the render thread, in order, and what becomes of the
// engine's list of gathered entities before and after the scene pass.
namespace overlaypasstest
{
using namespace delegatetest;

// An entity with a name, shown in tactical view or not, with a rendering
// context or without one.
class OverlayEntity : public Entity
{
public:
    OverlayEntity(std::string entityName, bool tactical, bool withContext) : name(std::move(entityName))
    {
        if (!tactical)
            SetVisibleInTacticalView(ENTITYOVERRIDETEMPLATEFLAG_FALSE);
        Matrix location = Matrix::ONE;
        location.rows[3] = Vector(static_cast<float>(name[0]), 0.0f, 2.0f, 1.0f);
        SetGlobalLocationMatrix(location);
        if (withContext)
            RecreateRenderingContext(false);
    }
    ~OverlayEntity() override { DeleteRenderingContext(); }
    EntityRenderingContext* CreateRenderingContext() override
    {
        return new EntityRenderingContext(GetReusableId(), this, 0);
    }
    std::string name;
};

// The one stream of what the pass posts: its phases (through the test
// poster) and its drawings (through the debug-draw queue), as text.
std::vector<std::string>* g_overlayStream = nullptr;
std::vector<const OverlayEntity*> g_overlayEntities;

const OverlayEntity* OverlayEntityOf(const EntityRenderingContext* context)
{
    for (const OverlayEntity* entity : g_overlayEntities)
        if (entity->GetRenderingContext() == context)
            return entity;
    return nullptr;
}

void RecordOverlayPhase(DravonGameDelegate&, u32 phase, const DravonGameDelegate::OverlayFrameFacts&)
{
    g_overlayStream->push_back("phase " + std::to_string(phase));
}

class RecordingOverlayQueue : public DebugDrawQueue
{
public:
    void DrawDebugBoxEx(const Vector&, const Vector&, const Matrix&, const Vector&, u8, u8) override {}
    void DrawDebugObject(EntityRenderingContext* context, const Matrix& world, const Vector& colour,
                         u32 value) override
    {
        const OverlayEntity* entity = OverlayEntityOf(context);
        ASSERT_NE(entity, nullptr);
        char flags[16];
        std::snprintf(flags, sizeof(flags), "%#x", value);
        g_overlayStream->push_back("draw " + entity->name + " " + flags);
        EXPECT_EQ(world.rows[3].x, entity->GetGlobalLocationMatrix().rows[3].x) << entity->name;
        EXPECT_EQ(colour.w, 1.0f);
    }
};

class OverlayPass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_misreadAtStart = RenderTaskStream::GetMisreadTaskCount();
        RenderTaskStream::StartThread();
        m_savedQueue = GetDebugDrawQueue();
        SetDebugDrawQueue(&m_queue);
        g_overlayStream = &stream;
    }
    void TearDown() override
    {
        SetDebugDrawQueue(m_savedQueue);
        g_overlayStream = nullptr;
        g_overlayEntities.clear();
        m_entities.clear();
        DravonScene::DestroyRunning();
        RenderTaskStream::StopThread();
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misreadAtStart);
    }

    // Entities described as "name:tv" (t: visible in tactical view, v: a
    // rendering context; '-' for no), appended to the engine-style list.
    void Fill(Dynarray<Entity*>& list, const std::vector<const char*>& descriptions)
    {
        for (const char* description : descriptions)
        {
            const std::string text(description);
            const size_t colon = text.find(':');
            m_entities.push_back(std::make_unique<OverlayEntity>(
                text.substr(0, colon), text[colon + 1] == 't', text[colon + 2] == 'v'));
            ASSERT_EQ(m_entities.back()->GetRenderingContext() != nullptr, text[colon + 2] == 'v');
            list.Add(m_entities.back().get());
            g_overlayEntities.push_back(m_entities.back().get());
        }
    }
    static std::vector<std::string> Names(const Dynarray<Entity*>& list)
    {
        std::vector<std::string> names;
        for (i32 i = 0; i < list.Size(); ++i)
            names.push_back(static_cast<const OverlayEntity*>(list[i])->name);
        return names;
    }

    std::vector<std::string> stream;

private:
    RecordingOverlayQueue m_queue;
    DebugDrawQueue* m_savedQueue = nullptr;
    std::vector<std::unique_ptr<OverlayEntity>> m_entities;
    u64 m_misreadAtStart = 0;
};

// Must show: a recorded render stream with none, some and all entities
// visible in tactical view.
TEST_F(OverlayPass, TheStreamAndTheListWithNoneSomeAndAllEntitiesInTacticalView)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> entities;
        std::vector<std::string> stream;
        std::vector<std::string> duringScene;
        std::vector<std::string> overlay;
        std::vector<std::string> afterScene;
    };
    const Case cases[] = {
        {"none visible: the list is left alone, the target still cleared",
         {"a:-v", "b:-v", "c:--"},
         {"phase 0", "phase 1"},
         {"a", "b", "c"},
         {},
         {"a", "b", "c"}},
        // a out (e fills its place), e out at once (d fills it), d and b
        // stay, c (no context) goes without a drawing.
        {"some visible: the last entry fills each gap and is examined again",
         {"a:tv", "b:-v", "c:t-", "d:--", "e:tv"},
         {"phase 0", "draw a 0x80020", "draw e 0x80020", "phase 1"},
         {"d", "b"},
         {"a", "e", "c"},
         {"d", "b", "a", "e", "c"}},
        {"all visible: emptied, then refilled in overlay order",
         {"a:tv", "b:tv", "c:tv"},
         {"phase 0", "draw a 0x80020", "draw c 0x80020", "draw b 0x80020", "phase 1"},
         {},
         {"a", "c", "b"},
         {"a", "c", "b"}},
    };
    constexpr u32 kAmbientOcclusionPass = 0x80000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestDelegate delegate;
        delegate.SetOverlayPhasePosterForTesting(&RecordOverlayPhase);
        stream.clear();
        Dynarray<Entity*> gathered;
        Fill(gathered, c.entities);

        delegate.TakeOverlayEntities(gathered, kAmbientOcclusionPass);
        EXPECT_EQ(stream, c.stream);
        EXPECT_EQ(Names(gathered), c.duringScene);
        EXPECT_EQ(Names(delegate.GetOverlayEntities()), c.overlay);

        delegate.ReturnOverlayEntities(gathered);
        EXPECT_EQ(Names(gathered), c.afterScene);
        EXPECT_TRUE(delegate.GetOverlayEntities().IsEmpty());
    }
}

// Through the real render-thread stream: phase 0 carries the frame's facts,
// the drawing between the phases sees the colour multiplier white, and
// phase 1 puts the renderer's own back.
TEST_F(OverlayPass, ThePhasesRunOnTheRenderThreadAroundTheDrawings)
{
    struct Seen
    {
        Vector multiplier;
        bool onRenderThread = false;
    };
    static Seen s_seen;
    s_seen = Seen();
    // Posted from inside the drawing call, so it runs where the drawing
    // task would.
    class MultiplierProbe : public DebugDrawQueue
    {
    public:
        void DrawDebugBoxEx(const Vector&, const Vector&, const Matrix&, const Vector&, u8, u8) override {}
        void DrawDebugObject(EntityRenderingContext*, const Matrix&, const Vector&, u32) override
        {
            RenderTaskStream::BeginDeferredCall(
                [](u32, RenderTaskReader&)
                {
                    s_seen.multiplier = GetVornexRenderer().GetFrameState().colourMultiplier;
                    s_seen.onRenderThread = RenderTaskStream::IsRenderThread();
                },
                0, 0);
        }
    } probe;
    SetDebugDrawQueue(&probe);

    const Vector tint(0.5f, 0.25f, 0.75f, 1.0f);
    GetVornexRenderer().MutableFrameState().colourMultiplier = tint;
    DravonScene::StartNew(NameString("Shelter"));
    TestDelegate delegate;
    Dynarray<Entity*> gathered;
    Fill(gathered, {"a:tv"});

    delegate.TakeOverlayEntities(gathered, 0);
    RenderTaskStream::FlushTasks(true);

    EXPECT_TRUE(s_seen.onRenderThread);
    EXPECT_EQ(s_seen.multiplier.x, 1.0f);
    EXPECT_EQ(s_seen.multiplier.y, 1.0f);
    const Vector after = GetVornexRenderer().GetFrameState().colourMultiplier;
    EXPECT_EQ(after.x, tint.x);
    EXPECT_EQ(after.y, tint.y);
    EXPECT_EQ(after.z, tint.z);
    EXPECT_TRUE(delegate.GetRenderSideFrameFacts().sceneRunning);
    EXPECT_EQ(delegate.GetRenderSideFrameFacts().firstIntSetting, 0u);

    // The next frame's facts replace these: no scene any more.
    delegate.ReturnOverlayEntities(gathered);
    DravonScene::DestroyRunning();
    delegate.TakeOverlayEntities(gathered, 0);
    RenderTaskStream::FlushTasks(true);
    EXPECT_FALSE(delegate.GetRenderSideFrameFacts().sceneRunning);
    delegate.ReturnOverlayEntities(gathered);
    GetVornexRenderer().MutableFrameState().colourMultiplier = Vector(1.0f, 1.0f, 1.0f, 1.0f);
}
} // namespace overlaypasstest
