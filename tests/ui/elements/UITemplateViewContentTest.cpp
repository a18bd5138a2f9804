// The game side of template views over a template directory built in
// memory: mesh templates, effect templates and names that find nothing,
// with the mesh and effect kinds answered by a test implementation of the
// view's content services.
#include "reflection/TemplateTypeTable.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/RenderingContextBase.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "ui/UIElementCommands.h"
#include "ui/actions/UIAction.h"
#include "ui/elements/UITemplateView.h"
#include "ui/elements/UITemplateViewEffects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
class ViewEffect final : public RenderingContextBase
{
public:
    ViewEffect() : RenderingContextBase(0) {}
    void Destroy() override { delete this; }
};

// Mesh templates answer a made-up rendering data address, their static box
// and the presets "Default" (0) and "Gold" (2); effects are ViewEffects.
class TestContent final : public UITemplateViewContent
{
public:
    bool GetMeshTemplateView(EntityTemplate& mesh, void*& renderingData, Vector& boundsMin,
                             Vector& boundsMax) override
    {
        // The template's own address serves as the data, so a test can compare what the render
        // side received with the template it came from.
        renderingData = &mesh;
        boundsMin = mesh.GetStaticBounds().min;
        boundsMax = mesh.GetStaticBounds().max;
        return true;
    }
    i32 FindShaderPresetIndex(EntityTemplate&, const char* name) override
    {
        // Case is ignored, so "GOLD" finds 2 just as "Gold" does. An unknown name gives -1, which
        // the view is expected to turn into preset 0.
        if (strcasecmp(name, "default") == 0)
            return 0;
        return strcasecmp(name, "gold") == 0 ? 2 : -1;
    }
    RenderingContextBase* MakeEffect(EntityTemplate& effectTemplate, u32 renderingFlags) override
    {
        // Entries stay in this list after the effect is released, so its size counts every effect
        // made during the test, while live shrinks again.
        made.push_back({&effectTemplate, renderingFlags});
        ViewEffect* effect = new ViewEffect();
        live.push_back(effect);
        return effect;
    }
    void BreakEffectLoop(RenderingContextBase& effect, const char* elementName) override
    {
        // A null name means every loop. It is stored as "<all>" because a std::string can't be
        // built from a null pointer.
        breaks.push_back({&effect, elementName != nullptr ? elementName : "<all>"});
    }
    void ReleaseEffect(RenderingContextBase& effect) override
    {
        // Only the address is kept. After the next flush the object behind it is gone, so tests
        // may compare these pointers but not follow them.
        released.push_back(&effect);
        // As the real release does: deleted on the render thread, after
        // every command posted before.
        RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
            [](u32, RenderTaskReader& reader) { reader.ReadPointer<RenderingContextBase>()->Destroy(); }, 0,
            RenderTaskWriter::kPointerBytes);
        // The one pointer written here matches the size reserved above and the single ReadPointer
        // in the callback; the three must change together.
        writer.WritePointer(&effect);
        for (auto it = live.begin(); it != live.end(); ++it)
            if (*it == &effect)
            {
                // Erasing invalidates the iterator, so the loop has to stop right after it.
                live.erase(it);
                break;
            }
    }

    struct Made
    {
        EntityTemplate* source;
        u32 flags;
    };
    std::vector<Made> made;
    std::vector<std::pair<RenderingContextBase*, std::string>> breaks;
    std::vector<RenderingContextBase*> released;
    std::vector<RenderingContextBase*> live;
};

// Records the template data address each kind 68 carries.
class RecordingView final : public UITemplateView
{
public:
    using UITemplateView::UITemplateView;
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override
    {
        if (kind == kUITemplateViewCommandFirst)
        {
            // Reading from a copy leaves the original reader at the start of the payload, which
            // the base class still has to read.
            RenderTaskReader copy = reader;
            data.push_back(copy.ReadPointer<void>());
        }
        // The range is half open: kUIRoundedRectCommand itself is not recorded. Commands outside
        // the range still reach the base class, so tests of kinds see template commands alone.
        if (kind >= kUITemplateViewCommandFirst && kind < kUIRoundedRectCommand)
            kinds.push_back(kind);
        UITemplateView::_ExecuteRenderCommand(kind, reader);
    }
    std::vector<void*> data;
    std::vector<u32> kinds;
};

class UITemplateViewContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The count belongs to the whole stream, so TearDown compares against this starting value
        // rather than zero.
        misreads = RenderTaskStream::GetMisreadTaskCount();
        const u8 emptyIndex[16] = {};
        // Reading this index must succeed and leave a root folder, because Enter adds its stubs
        // there.
        ASSERT_TRUE(TemplateManager::Get().ReadTemplateInfo(emptyIndex, sizeof(emptyIndex)));
        ASSERT_NE(TemplateManager::Get().GetRootFolder(), nullptr);
        mesh = Enter("Crate", ENTITY_MESH);
        // The box differs from the -1 to 1 box that views show without a mesh, so a test can tell
        // which of the two arrived.
        mesh->SetStaticBounds(BoundingBox4{Vector(-2, 0, -3, 1), Vector(2, 5, 3, 1)});
        effect = Enter("Sparks", ENTITY_SFX);
        SetUITemplateViewContent(&content);
    }
    void TearDown() override
    {
        // Order matters here: releasing the views posts their last commands and effect deletions,
        // and the flush then runs them while the content object and the templates still exist.
        for (UIElement* element : views)
            element->Release();
        RenderTaskStream::FlushTasks(true);
        SetUITemplateViewContent(nullptr);
        EXPECT_TRUE(content.live.empty()) << "every effect made was released";
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misreads);
        // The manager's stubs refer to the templates owned by this fixture, so they are unloaded
        // before the templates are destroyed.
        TemplateManager::Get().UnloadAll();
        templates.clear();
    }

    EntityTemplate* Enter(const char* name, u32 type)
    {
        templates.push_back(std::make_unique<EntityTemplate>());
        EntityTemplate* entered = templates.back().get();
        entered->SetTypeId(type);
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        // This reference is the one the stub adopts. It does not show in GetUseCount, which the
        // tests expect to be 0 when no view holds the template.
        entered->AddRef();
        stub->AdoptTemplate(entered);
        EXPECT_TRUE(TemplateManager::Get().GetRootFolder()->AddStub(stub));
        return entered;
    }
    // The view is kept in views and released by TearDown. A test that releases it earlier must
    // also take it out of that list.
    RecordingView* Make(const char* name = nullptr)
    {
        auto* view = new RecordingView(name);
        views.push_back(view);
        return view;
    }
    // Tests read render state and the recorded lists from their own thread, so they call this
    // first to have the posted commands run.
    static void Flush() { RenderTaskStream::FlushTasks(true); }

    TestContent content;
    std::vector<std::unique_ptr<EntityTemplate>> templates;
    EntityTemplate* mesh = nullptr;
    EntityTemplate* effect = nullptr;
    std::vector<UIElement*> views;
    u64 misreads = 0;
};

TEST_F(UITemplateViewContentTest, AMeshTemplateSendsItsDataBoxAndShaderPreset)
{
    RecordingView* view = Make();
    view->SetTemplate("Crate", "GOLD");
    EXPECT_EQ(view->GetTemplate(), mesh);
    EXPECT_EQ(mesh->GetUseCount(), 1u);
    Flush();
    // The view made without a name sent nothing. SetTemplate then sent one 68 for the data and box
    // and one 69 for the preset.
    EXPECT_EQ(view->kinds, (std::vector<u32>{68, 69}));
    EXPECT_EQ(view->data.back(), mesh);
    EXPECT_EQ(view->GetRenderBoundsMin(), Vector(-2, 0, -3, 1));
    EXPECT_EQ(view->GetRenderBoundsMax(), Vector(2, 5, 3, 1));
    EXPECT_EQ(view->GetRenderShaderPreset(), 2);
    // A missing preset is preset 0.
    view->SetShaderPreset("Rusty");
    Flush();
    EXPECT_EQ(view->GetRenderShaderPreset(), 0);
    // The mesh plays no effect.
    view->Restart();
    view->BreakLoop("x");
    EXPECT_TRUE(content.made.empty());
    EXPECT_TRUE(content.breaks.empty());

    Matrix placed;
    placed.LoadTranslation(1, 2, 3);
    view->SetLocalMatrix(placed);
    view->SetResourcesRequired(0x1000);
    EXPECT_TRUE(mesh->HasFlag(0x1000));
    // Released: the template's use goes with it.
    view->Release();
    // Without this, TearDown would release the same view a second time.
    views.clear();
    // No flush comes before this check: the use is given up on the game side, within Release
    // itself.
    EXPECT_EQ(mesh->GetUseCount(), 0u);
}

TEST_F(UITemplateViewContentTest, AnEffectTemplatePlaysOnlyFromRestartAndEachRestartStartsAnew)
{
    RecordingView* view = Make("Sparks");
    EXPECT_EQ(view->GetTemplate(), effect);
    EXPECT_EQ(view->GetEffect(), nullptr) << "nothing plays until Restart";
    view->BreakLoop();
    EXPECT_TRUE(content.breaks.empty());
    Flush();
    EXPECT_EQ(view->kinds, std::vector<u32>{68}) << "no shader preset for an effect";
    EXPECT_EQ(view->data.back(), nullptr);
    EXPECT_EQ(view->GetRenderBoundsMin(), Vector(-1, -1, -1, 1));

    // Raised before Restart because the flags are handed over when the effect is made; the check
    // below expects this flag together with 0x1.
    view->RaiseFlag(UIFLAG_ORTHOPROJECTION);
    view->Restart();
    ASSERT_EQ(content.made.size(), 1u);
    EXPECT_EQ(content.made[0].source, effect);
    EXPECT_EQ(content.made[0].flags, UIFLAG_ORTHOPROJECTION | 0x1u);
    RenderingContextBase* first = view->GetEffect();
    Flush();
    EXPECT_EQ(view->GetRenderEffect(), first);
    // The flush ran the commands but did not draw the view, and the restart is still waiting.
    EXPECT_TRUE(view->IsRenderRestartPending());

    view->BreakLoop("Smoke");
    view->BreakLoop();
    ASSERT_EQ(content.breaks.size(), 2u);
    EXPECT_EQ(content.breaks[0].first, first);
    EXPECT_EQ(content.breaks[0].second, "Smoke");
    EXPECT_EQ(content.breaks[1].second, "<all>");

    view->Restart();
    RenderingContextBase* second = view->GetEffect();
    EXPECT_NE(second, nullptr);
    // Restart releases the playing effect itself, so the list holds the first one before any
    // flush.
    EXPECT_EQ(content.released, std::vector<RenderingContextBase*>{first});
    Flush();
    EXPECT_EQ(view->GetRenderEffect(), second);

    // Another template lets go of the effect.
    view->SetTemplate("Crate");
    // The effect is let go at once, within SetTemplate. Two releases are then on record: the first
    // by the second Restart, the second by this change.
    EXPECT_EQ(view->GetEffect(), nullptr);
    EXPECT_EQ(content.released.size(), 2u);
    EXPECT_EQ(effect->GetUseCount(), 0u);
    EXPECT_EQ(mesh->GetUseCount(), 1u);
}

TEST_F(UITemplateViewContentTest, ADeadTemplateShowsNothingAndLetsGoOfTheOldOne)
{
    RecordingView* view = Make("Sparks");
    view->Restart();
    // The name finds nothing, so the preset given with it is not sent either.
    view->SetTemplate("Props/Gone", "Gold");
    EXPECT_EQ(view->GetTemplate(), nullptr);
    EXPECT_EQ(effect->GetUseCount(), 0u);
    EXPECT_EQ(content.released.size(), 1u);
    view->SetShaderPreset("Gold");
    view->Restart();
    Flush();
    // In order: 68 from making the view, 71 from its Restart, 68 with null data for the dead name.
    // The later SetShaderPreset and Restart add nothing.
    EXPECT_EQ(view->kinds, (std::vector<u32>{68, 71, 68}));
    EXPECT_EQ(view->data.back(), nullptr);
    EXPECT_EQ(view->GetRenderBoundsMax(), Vector(1, 1, 1, 1));
    EXPECT_EQ(content.made.size(), 1u);
}

TEST_F(UITemplateViewContentTest, WithoutContentServicesAMeshShowsNoDataAndAnEffectNeverPlays)
{
    // SetUp has installed the services, so they are taken away before the views are made and look
    // up their templates.
    SetUITemplateViewContent(nullptr);
    RecordingView* meshView = Make("Crate");
    RecordingView* effectView = Make("Sparks");
    effectView->Restart();
    meshView->SetShaderPreset("Gold");
    Flush();
    EXPECT_EQ(effectView->GetEffect(), nullptr);
    // A single 68 with null data is still sent, so the render side learns that there is nothing to
    // show.
    EXPECT_EQ(meshView->data, std::vector<void*>{nullptr});
    EXPECT_EQ(meshView->GetRenderShaderPreset(), 0);
    EXPECT_EQ(meshView->GetRenderBoundsMin(), Vector(-1, -1, -1, 1));
    SetUITemplateViewContent(&content);
}

TEST_F(UITemplateViewContentTest, LocalRotateWithOffsetQueuesItsActionWithExactlyTheGivenFlags)
{
    RecordingView* view = Make();
    view->LocalRotateWithOffset(2.0f, Quaternion(0, 0, 0, 1), Vector(1, 2, 3, 0), 0x4, 2);
    Flush();
    // The list is indexed by channel, the last argument above, so the action is looked for under
    // 2.
    const UIAction* action = view->RenderState().actionHeads[2];
    ASSERT_NE(action, nullptr);
    // Equality rather than a bit test, so the check also fails if the method adds flags of its
    // own.
    EXPECT_EQ(action->GetFlags(), 0x4u);
    EXPECT_EQ(action->GetChannel(), 2u);
    EXPECT_EQ(action->GetDuration(), 2.0f);
}
} // namespace
