// Template views on the program's content services and the built sample
// data: a mesh template's current mesh data and static box reach the view's
// render side, shader presets are found ignoring case, and an effect
// template plays a fresh effect context of its definition on each Restart,
// which a new template lets go of.
#include "effects/views/TemplateViewServices.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXTemplate.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/templates/TemplateManager.h"
#include "scene/templates/MeshTemplate.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/elements/UITemplateView.h"

#include <gtest/gtest.h>

#include <functional>

namespace templateviewservices
{
// Runs `work` on the render thread, in order with the tasks posted before.
void OnRenderThread(const std::function<void()>& work)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader) { (*reader.ReadPointer<const std::function<void()>>())(); }, 0,
        RenderTaskWriter::kPointerBytes);
    writer.WritePointer(&work);
    RenderTaskStream::FlushTasks(true);
}

class TemplateViewServicesTest : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        InstallTemplateViewServices();
    }
    void TearDown() override
    {
        if (m_view != nullptr)
            m_view->Release();
        RenderTaskStream::FlushTasks(true);
        RemoveTemplateViewServices();
        BuiltDataFixture::TearDown();
    }

    UITemplateView* MakeView(const char* name)
    {
        m_view = new UITemplateView(name);
        return m_view;
    }

    UITemplateView* m_view = nullptr;
    LogCapture m_log;
};

TEST_F(TemplateViewServicesTest, AMeshTemplateSendsItsCurrentMeshDataAndStaticBox)
{
    UITemplateView* view = MakeView("Props/Barrel");
    const MeshTemplate* barrel = MeshTemplate::Of(view->GetTemplate());
    ASSERT_NE(barrel, nullptr) << m_log.All();
    ASSERT_NE(barrel->GetCurrentMeshData(), nullptr) << "the sample barrel has a mesh";
    OnRenderThread(
        [&]
        {
            EXPECT_EQ(view->GetRenderMeshData(), barrel->GetCurrentMeshData());
            EXPECT_FLOAT_EQ(view->GetRenderBoundsMin().y, 0.0f);
            EXPECT_FLOAT_EQ(view->GetRenderBoundsMax().y, 0.9f);
            EXPECT_FLOAT_EQ(view->GetRenderBoundsMax().x, 0.3f);
        });

    TemplateViewServices services;
    EntityTemplate& mesh = *view->GetTemplate();
    EXPECT_EQ(services.FindShaderPresetIndex(mesh, "dEfAuLt"), 0);
    EXPECT_EQ(services.FindShaderPresetIndex(mesh, "NoSuchPreset"), -1);

    // An effect template is no mesh: the render side lets go of the data.
    view->SetTemplate("Shelter/StoveFire");
    OnRenderThread([&] { EXPECT_EQ(view->GetRenderMeshData(), nullptr); });
}

TEST_F(TemplateViewServicesTest, AnEffectTemplatePlaysAFreshContextOfItsDefinitionOnEachRestart)
{
    UITemplateView* view = MakeView("Shelter/StoveFire");
    const SFXTemplate* fire = SFXTemplate::Of(view->GetTemplate());
    ASSERT_NE(fire, nullptr) << m_log.All();
    EXPECT_EQ(view->GetEffect(), nullptr) << "an effect plays only from Restart";

    view->Restart();
    auto* first = dynamic_cast<SFXContext*>(view->GetEffect());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDefinition(), fire->GetDefinition());
    OnRenderThread(
        [&]
        {
            EXPECT_EQ(first->GetElementCount(), 5u) << "built from the fire's five elements";
            EXPECT_EQ(view->GetRenderEffect(), first);
            EXPECT_TRUE(view->IsRenderRestartPending());
        });
    view->BreakLoop("Burn");
    view->BreakLoop(nullptr);

    SafePointer<RenderingContextBase> firstLink(first);
    view->Restart();
    RenderingContextBase* second = view->GetEffect();
    ASSERT_NE(second, nullptr);
    // The first context is deleted on the render thread: the render side
    // holds the second, and the weak link to the first reads null.
    RenderTaskStream::FlushTasks(true);
    OnRenderThread([&] { EXPECT_EQ(view->GetRenderEffect(), second); });
    EXPECT_EQ(firstLink.Get(), nullptr) << "the first effect was released";

    SafePointer<RenderingContextBase> secondLink(second);
    view->SetTemplate("Props/Barrel");
    EXPECT_EQ(view->GetEffect(), nullptr);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(secondLink.Get(), nullptr) << "a new template lets go of the effect";
}
} // namespace templateviewservices
