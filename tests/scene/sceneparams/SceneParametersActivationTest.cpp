#include "reflection/TemplateTypeTable.h"
#include "reflection/config/ProjectConfig.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/SceneParametersEntity.h"
#include "scene/templates/SceneParametersTemplate.h"
#include "support/SceneParameterFrames.h"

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
// another. The two templates' sets differ in their fog end, which tells on
// the render side which set arrived, and when.
class SceneParametersScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        Shared.SetGUID(MakeGUID(0x10));
        Other.SetGUID(MakeGUID(0x20));
        ASSERT_TRUE(Shared.SetPropertyFromString("Fog end", "111"));
        ASSERT_TRUE(Other.SetPropertyFromString("Fog end", "222"));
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

    static const RendererSceneData& Settled() { return testsupport::SceneDataSession::Settled(); }
    // The fog end of the current set, of the set in force and of the UI set.
    static float Current() { return Settled().GetCurrentSet()->Post.FogAndGlow.y; }
    static float InForce() { return testsupport::SceneDataSession::Active().Post.FogAndGlow.y; }
    static float UISet() { return Settled().GetUISet()->Post.FogAndGlow.y; }
    // The current set at once at the defaults (fog end 0), no override.
    static void ShowDefaults()
    {
        GetRendererSceneData().ApplySceneParameters(nullptr, ACTIVATESCENEPARAMSETFLAG_KILLOVERRIDEMODEIFANY,
                                                    0.0f);
    }
    // Shows `parameters`' set at once.
    static void Show(SceneParametersTemplate& parameters)
    {
        parameters.CreateRendererData(false);
        parameters.ApplySceneParameters(ACTIVATESCENEPARAMSETFLAG_KILLOVERRIDEMODEIFANY, 0.0f);
    }

    // Declared first, destroyed last: the scene data outlives the sets it
    // shows, and entities hold uses of the templates.
    testsupport::SceneDataSession Session;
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
    ShowDefaults();
    Shared.ApplySceneParameters(0, 0.0f);
    EXPECT_EQ(Current(), 0.0f) << "nothing is applied before the set is built";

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
        SCOPED_TRACE(c.Time);
        ShowDefaults();
        Shared.ApplySceneParameters(c.Flags, c.Time);
        if (c.Expected == 0.0f)
        {
            EXPECT_FALSE(Settled().IsBlendActive());
            EXPECT_EQ(Current(), 111.0f) << "shown at once";
            continue;
        }
        // Half the blend time in, the blend is half way; at its end, done.
        testsupport::PostFrameAfter(c.Expected / 2.0f);
        EXPECT_NEAR(Current(), 55.5f, 0.01f);
        EXPECT_TRUE(Settled().IsBlendActive());
        testsupport::PostFrameAfter(c.Expected);
        EXPECT_EQ(Current(), 111.0f);
        EXPECT_FALSE(Settled().IsBlendActive());
    }
}

TEST_F(SceneParametersScene, ActivationMakesTheBoxActiveUnlessItOverrides)
{
    Shared.CreateRendererData(false);
    Other.CreateRendererData(false);

    First->Activate(0, 1.0f);
    EXPECT_EQ(Root->GetActiveSceneParamBox(), First->GetGUID());
    EXPECT_EQ(testsupport::SceneDataSession::Finished().Post.FogAndGlow.y, 111.0f);
    EXPECT_EQ(Manager.GetActiveSceneParamsEntity(), First);

    // An override lays the other set over the scene without changing which
    // box is active, or the current set under it.
    Third->Activate(ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE, -1.0f);
    EXPECT_EQ(Root->GetActiveSceneParamBox(), First->GetGUID());
    EXPECT_TRUE(Settled().IsOverrideActive());
    EXPECT_EQ(InForce(), 222.0f);
    EXPECT_EQ(Current(), 111.0f);

    SceneParametersEntity::DeactivateOverrideParams();
    EXPECT_FALSE(Settled().IsOverrideActive());
    EXPECT_EQ(InForce(), 111.0f);

    // The default box is the one the root names, blended on the given clock.
    ShowDefaults();
    SceneParametersEntity::ActivateDefaultSceneParams(ACTIVATESCENEPARAMSETFLAG_BYSYSTEMTIME, 0.5f);
    testsupport::PostFrameAfter(0.25);
    EXPECT_NEAR(Current(), 55.5f, 0.01f);
    EXPECT_EQ(testsupport::SceneDataSession::Finished().Post.FogAndGlow.y, 111.0f);
}

TEST_F(SceneParametersScene, ABoxWithoutItsSetStillBecomesActive)
{
    ShowDefaults();
    Third->Activate(0, 0.0f);
    EXPECT_EQ(Root->GetActiveSceneParamBox(), Third->GetGUID());
    EXPECT_EQ(Other.GetRendererData(), nullptr);
    EXPECT_EQ(Current(), 0.0f) << "no set, nothing shown";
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
    Show(Other);
    ASSERT_EQ(Current(), 222.0f);
    Shared.CreateRendererData(false);
    First->Activate(ACTIVATESCENEPARAMSETFLAG_RESET, 2.0f);
    // The blend to the box runs from the defaults, not from what was shown.
    testsupport::PostFrameAfter(1.0);
    EXPECT_NEAR(Current(), 55.5f, 0.01f);
    EXPECT_EQ(testsupport::SceneDataSession::Finished().Post.FogAndGlow.y, 111.0f);

    // With no such box only the reset flag does anything.
    const struct
    {
        SimpleGUID Named;
        i32 Flags;
        float Expected;
    } cases[] = {
        {SimpleGUID(), 0, 222.0f},
        {SimpleGUID(), ACTIVATESCENEPARAMSETFLAG_RESET, 0.0f},
        {MakeGUID(0x7F), 0, 222.0f},
        {MakeGUID(0x7F), ACTIVATESCENEPARAMSETFLAG_RESET, 0.0f},
    };
    for (const auto& c : cases)
    {
        Show(Other);
        Root->SetActiveSceneParamBox(c.Named);
        SceneParametersEntity::ActivateDefaultSceneParams(c.Flags, 1.0f);
        EXPECT_EQ(Current(), c.Expected) << c.Flags;
        EXPECT_FALSE(Settled().IsBlendActive()) << c.Flags;
    }
}

TEST_F(SceneParametersScene, EditsReapplyOnlyForTheActiveBox)
{
    Shared.CreateRendererData(false);
    Other.CreateRendererData(false);
    Third->Activate(0, 0.0f);
    ASSERT_EQ(Current(), 222.0f);

    // Neither box of the shared template is active: an edit rebuilds the
    // set but shows nothing.
    const SceneParametersWrapper* const old = Shared.GetRendererData();
    ASSERT_TRUE(Shared.SetPropertyFromString("Fog end", "900"));
    Shared.OnPropertyChanged("Fog end");
    EXPECT_EQ(Current(), 222.0f);
    ASSERT_NE(Shared.GetRendererData(), nullptr);
    EXPECT_NE(Shared.GetRendererData(), old) << "a new set replaces the old one";
    EXPECT_EQ(Shared.GetRendererData()->Post.FogAndGlow.y, 900.0f);
    EXPECT_TRUE(Shared.GetRendererData()->IsReady());

    // One of its two boxes is active: the edit shows at once.
    Second->Activate(0, 1.0f);
    ASSERT_TRUE(Shared.SetPropertyFromString("Fog end", "700"));
    Shared.OnPropertyChanged("Fog end");
    EXPECT_EQ(Current(), 700.0f);
    EXPECT_FALSE(Settled().IsBlendActive());
}

TEST_F(SceneParametersScene, TheSceneRootActivatesItsBoxWithoutABlendAndEndsAnOverride)
{
    Shared.CreateRendererData(false);
    Other.CreateRendererData(false);
    Third->Activate(ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE, 0.0f);
    ASSERT_TRUE(Settled().IsOverrideActive());

    Root->SetActiveSceneParamBox(Second->GetGUID());
    Root->ActivateSceneParams();
    EXPECT_EQ(Current(), 111.0f);
    EXPECT_FALSE(Settled().IsBlendActive());
    EXPECT_FALSE(Settled().IsOverrideActive());

    // No box: the defaults, at once, and again no override.
    Third->Activate(ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE, 0.0f);
    Root->SetActiveSceneParamBox(SimpleGUID());
    Root->ActivateSceneParams();
    EXPECT_EQ(Current(), 0.0f);
    EXPECT_FALSE(Settled().IsBlendActive());
    EXPECT_FALSE(Settled().IsOverrideActive());
}

TEST_F(SceneParametersScene, EditingTheUISetRefreshesTheUIAndTellsTheProject)
{
    ConfigListener listener;
    g_projectConfig.AddListener(&listener);

    // Not the project's UI set: no refresh.
    g_projectConfig.m_uiSceneParamTemplate = Other.GetGUID();
    Shared.OnPropertyChanged("Glow softness");
    EXPECT_EQ(UISet(), 0.0f);
    EXPECT_TRUE(listener.Names.empty());

    g_projectConfig.m_uiSceneParamTemplate = Shared.GetGUID();
    Shared.OnPropertyChanged("Glow softness");
    EXPECT_EQ(UISet(), 111.0f);
    EXPECT_EQ(Current(), 0.0f) << "the scene's own sets stay";
    ASSERT_EQ(listener.Names.size(), 1u);
    EXPECT_EQ(listener.Names[0], "UI scene param template");

    // Applied as the UI set directly, and nothing before a set exists.
    SceneParametersTemplate unbuilt;
    unbuilt.ApplyAsUISceneParameters();
    EXPECT_EQ(UISet(), 111.0f);
    Other.CreateRendererData(false);
    Other.ApplyAsUISceneParameters();
    EXPECT_EQ(UISet(), 222.0f);

    g_projectConfig.RemoveListener(&listener);
}
