#include "reflection/TemplateTypeTable.h"
#include "reflection/config/ProjectConfig.h"
#include "renderer/SceneParametersWrapper.h"
#include "renderer/SceneRenderSettings.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/SceneParametersEntity.h"
#include "scene/templates/SceneParametersTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
SimpleGUID MakeGUID(u8 first)
{
    SimpleGUID guid;
    guid.m_bytes[0] = first;
    guid.m_bytes[15] = 0x5C;
    return guid;
}

// Records the project configuration's change notices.
class ConfigListener : public ProjectConfigListener
{
public:
    void OnProjectConfigChanged(ProjectConfig& config, const char* propertyName) override
    {
        (void)config;
        Names.emplace_back(propertyName != nullptr ? propertyName : "");
    }
    std::vector<std::string> Names;
};

// A scene holding two boxes made from one template and a third from
// another; the renderer's scene-parameter requests are read back from the
// scene render settings.
class SceneParametersScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        Shared.SetGUID(MakeGUID(0x10));
        Other.SetGUID(MakeGUID(0x20));
        First = MakeBox(Shared, 0x01);
        Second = MakeBox(Shared, 0x02);
        Third = MakeBox(Other, 0x03);
        Root = SceneParametersEntity::GetSceneRoot();
        ASSERT_NE(Root, nullptr);
        m_savedUITemplate = g_projectConfig.m_uiSceneParamTemplate;
    }
    void TearDown() override
    {
        g_projectConfig.m_uiSceneParamTemplate = m_savedUITemplate;
        Manager.Close();
    }

    SceneParametersEntity* MakeBox(SceneParametersTemplate& from, u8 id)
    {
        Entity* made = Manager._CreateEntity(&from, nullptr, Matrix::ONE, 0, SafePointer<Player>());
        SceneParametersEntity* box = SceneParametersEntity::From(made);
        EXPECT_NE(box, nullptr);
        if (box != nullptr)
            box->SetGUID(MakeGUID(id));
        return box;
    }

    u32 Requests() const { return GetSceneRenderSettings().GetSceneParametersRequestCount(); }
    const SceneRenderSettings::SceneParametersRequest& Last() const
    {
        return GetSceneRenderSettings().GetLastSceneParametersRequest();
    }

    // Declared first, destroyed last: entities hold uses of the templates.
    SceneParametersTemplate Shared;
    SceneParametersTemplate Other;
    EntityManager Manager;
    SceneParametersEntity* First = nullptr;
    SceneParametersEntity* Second = nullptr;
    SceneParametersEntity* Third = nullptr;
    SceneEntity* Root = nullptr;

private:
    SimpleGUID m_savedUITemplate;
};
} // namespace

TEST_F(SceneParametersScene, BlendTimesBelowZeroOrNaNUseTheAttackTime)
{
    ASSERT_TRUE(Shared.SetPropertyFromString("Attack time", "2.5"));
    u32 before = Requests();
    Shared.ApplySceneParameters(0, 1.0f);
    EXPECT_EQ(Requests(), before) << "nothing is applied before the set is built";

    Shared.CreateRendererData(false);
    ASSERT_NE(Shared.GetRendererData(), nullptr);
    const struct
    {
        i32 Flags;
        float Time;
        float Expected;
    } cases[] = {
        {0, -1.0f, 2.5f},
        {ACTIVATESCENEPARAMSETFLAG_BYSYSTEMTIME, -0.001f, 2.5f},
        {ACTIVATESCENEPARAMSETFLAG_BYGAMEPLAYTIME, std::numeric_limits<float>::quiet_NaN(), 2.5f},
        {0, 0.0f, 0.0f},
        {ACTIVATESCENEPARAMSETFLAG_KILLOVERRIDEMODEIFANY, 4.0f, 4.0f},
    };
    for (const auto& c : cases)
    {
        before = Requests();
        Shared.ApplySceneParameters(c.Flags, c.Time);
        ASSERT_EQ(Requests(), before + 1) << c.Time;
        EXPECT_EQ(Last().Parameters, Shared.GetRendererData());
        EXPECT_EQ(Last().Flags, static_cast<u32>(c.Flags));
        EXPECT_EQ(Last().BlendTime, c.Expected) << c.Time;
    }
}

TEST_F(SceneParametersScene, ActivationMakesTheBoxActiveUnlessItOverrides)
{
    Shared.CreateRendererData(false);
    Other.CreateRendererData(false);

    First->Activate(0, 1.0f);
    EXPECT_EQ(Root->GetActiveSceneParamBox(), First->GetGUID());
    EXPECT_EQ(Last().Parameters, Shared.GetRendererData());
    EXPECT_EQ(Manager.GetActiveSceneParamsEntity(), First);

    // An override lays the other set over the scene without changing which
    // box is active.
    const u32 before = Requests();
    Third->Activate(ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE, -1.0f);
    EXPECT_EQ(Requests(), before + 1);
    EXPECT_EQ(Root->GetActiveSceneParamBox(), First->GetGUID());
    EXPECT_EQ(Last().Parameters, Other.GetRendererData());
    EXPECT_EQ(Last().Flags, static_cast<u32>(ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE));

    SceneParametersEntity::DeactivateOverrideParams();
    EXPECT_EQ(Last().Parameters, nullptr);
    EXPECT_EQ(Last().Flags, static_cast<u32>(ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE));
    EXPECT_EQ(Last().BlendTime, 0.0f);

    // The default box is the one the root names.
    SceneParametersEntity::ActivateDefaultSceneParams(ACTIVATESCENEPARAMSETFLAG_BYSYSTEMTIME, 0.5f);
    EXPECT_EQ(Last().Parameters, Shared.GetRendererData());
    EXPECT_EQ(Last().Flags, static_cast<u32>(ACTIVATESCENEPARAMSETFLAG_BYSYSTEMTIME));
    EXPECT_EQ(Last().BlendTime, 0.5f);
}

TEST_F(SceneParametersScene, ABoxWithoutItsSetStillBecomesActive)
{
    Third->Activate(0, 1.0f);
    EXPECT_EQ(Root->GetActiveSceneParamBox(), Third->GetGUID());
    EXPECT_EQ(Other.GetRendererData(), nullptr);
    EXPECT_EQ(Manager.GetActiveSceneParamsEntity(), Third);

    // A name that is no box answers no active box.
    Root->SetActiveSceneParamBox(MakeGUID(0x7F));
    EXPECT_EQ(Manager.GetActiveSceneParamsEntity(), nullptr);
    Third->SetEntityKind(ENTITY_TRIGGER);
    Root->SetActiveSceneParamBox(Third->GetGUID());
    EXPECT_EQ(Manager.GetActiveSceneParamsEntity(), nullptr);
}

TEST_F(SceneParametersScene, TheResetFlagFirstReturnsToTheDefaultsAtOnce)
{
    Shared.CreateRendererData(false);
    const u32 before = Requests();
    First->Activate(ACTIVATESCENEPARAMSETFLAG_RESET, 2.0f);
    ASSERT_EQ(Requests(), before + 2) << "the reset, then the blend to the box";
    EXPECT_EQ(Last().Parameters, Shared.GetRendererData());
    EXPECT_EQ(Last().Flags, static_cast<u32>(ACTIVATESCENEPARAMSETFLAG_RESET));
    EXPECT_EQ(Last().BlendTime, 2.0f);

    // With no such box only the reset flag does anything.
    const struct
    {
        SimpleGUID Named;
        i32 Flags;
        u32 Added;
    } cases[] = {
        {SimpleGUID(), 0, 0},
        {SimpleGUID(), ACTIVATESCENEPARAMSETFLAG_RESET, 1},
        {MakeGUID(0x7F), 0, 0},
        {MakeGUID(0x7F), ACTIVATESCENEPARAMSETFLAG_RESET, 1},
    };
    for (const auto& c : cases)
    {
        Root->SetActiveSceneParamBox(c.Named);
        const u32 start = Requests();
        SceneParametersEntity::ActivateDefaultSceneParams(c.Flags, 1.0f);
        ASSERT_EQ(Requests(), start + c.Added) << c.Flags;
        if (c.Added != 0)
        {
            EXPECT_EQ(Last().Parameters, nullptr);
            EXPECT_EQ(Last().Flags, 0u);
            EXPECT_EQ(Last().BlendTime, 0.0f);
        }
    }
}

TEST_F(SceneParametersScene, EditsReapplyOnlyForTheActiveBox)
{
    Shared.CreateRendererData(false);
    Other.CreateRendererData(false);
    Third->Activate(0, 0.0f);

    // Neither box of the shared template is active: an edit rebuilds the
    // set but shows nothing.
    const u32 retired = SceneParametersWrapper::GetRetiredCount();
    u32 before = Requests();
    ASSERT_TRUE(Shared.SetPropertyFromString("Fog end", "900"));
    Shared.OnPropertyChanged("Fog end");
    EXPECT_EQ(Requests(), before);
    EXPECT_NE(Shared.GetRendererData(), nullptr);
    EXPECT_EQ(SceneParametersWrapper::GetRetiredCount(), retired + 1) << "the old set is retired";
    EXPECT_EQ(Shared.GetRendererData()->GetValues().Post.FogAndGlow.y, 900.0f);
    EXPECT_TRUE(Shared.GetRendererData()->IsChanged());

    // One of its two boxes is active: the edit shows at once, once.
    Second->Activate(0, 1.0f);
    before = Requests();
    Shared.OnPropertyChanged("Fog start");
    ASSERT_EQ(Requests(), before + 1);
    EXPECT_EQ(Last().Parameters, Shared.GetRendererData());
    EXPECT_EQ(Last().Flags, 0u);
    EXPECT_EQ(Last().BlendTime, 0.0f);
}

TEST_F(SceneParametersScene, TheSceneRootActivatesItsBoxWithoutABlend)
{
    Shared.CreateRendererData(false);
    Root->SetActiveSceneParamBox(Second->GetGUID());
    Root->ActivateSceneParams();
    EXPECT_EQ(Last().Parameters, Shared.GetRendererData());
    EXPECT_EQ(Last().Flags, static_cast<u32>(ACTIVATESCENEPARAMSETFLAG_KILLOVERRIDEMODEIFANY));
    EXPECT_EQ(Last().BlendTime, 0.0f);
}

TEST_F(SceneParametersScene, EditingTheUISetRefreshesTheUIAndTellsTheProject)
{
    SceneRenderSettings& settings = GetSceneRenderSettings();
    ConfigListener listener;
    g_projectConfig.AddListener(&listener);

    // Not the project's UI set: no refresh.
    g_projectConfig.m_uiSceneParamTemplate = Other.GetGUID();
    u32 before = settings.GetUISceneParametersRequestCount();
    Shared.OnPropertyChanged("Glow softness");
    EXPECT_EQ(settings.GetUISceneParametersRequestCount(), before);
    EXPECT_TRUE(listener.Names.empty());

    g_projectConfig.m_uiSceneParamTemplate = Shared.GetGUID();
    Shared.OnPropertyChanged("Glow softness");
    EXPECT_EQ(settings.GetUISceneParametersRequestCount(), before + 1);
    EXPECT_EQ(settings.GetLastUISceneParameters(), Shared.GetRendererData());
    ASSERT_EQ(listener.Names.size(), 1u);
    EXPECT_EQ(listener.Names[0], "UI scene param template");

    // Applied as the UI set directly, and nothing before a set exists.
    SceneParametersTemplate unbuilt;
    before = settings.GetUISceneParametersRequestCount();
    unbuilt.ApplyAsUISceneParameters();
    EXPECT_EQ(settings.GetUISceneParametersRequestCount(), before);
    Other.CreateRendererData(false);
    Other.ApplyAsUISceneParameters();
    EXPECT_EQ(settings.GetLastUISceneParameters(), Other.GetRendererData());

    g_projectConfig.RemoveListener(&listener);
}
