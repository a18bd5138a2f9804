#include "InputTestSupport.h"

#include "game/ui/input/DravonMouseGameInputController.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using inputtest::InputFixture;

class MouseInput : public InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        controller.Init();
    }
    void Press(u32 key)
    {
        services.keyDown = key;
        controller.ProcessPointer();
        services.keyDown = 0xFFFFFFFFu;
    }
    DravonMouseGameInputController controller;
};

TEST_F(MouseInput, KeysAnswerAsTheFlowStateAllows)
{
    struct Case
    {
        u32 key;
        bool canPause;
        bool canOpenMenu;
        bool traditionalPauseHolds;
        bool cheats;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {DravonInputController::kKeySpace, true, true, false, false, {"TogglePause"}},
        {DravonInputController::kKeySpace, false, true, false, false, {}},
        {DravonInputController::kKeyEscape, true, true, false, false, {"OpenPanel InGameMenu"}},
        {DravonInputController::kKeyEscape, true, false, false, false, {}},
        {DravonInputController::kKeyEscape, true, true, true, false, {"OpenPanel InGameMenu"}},
        {DravonInputController::kKeyLeftShift, true, true, false, true, {"ToggleFastForward"}},
        {DravonInputController::kKeyLeftShift, true, true, false, false, {}},
        {DravonInputController::kKeyLeftShift, true, true, true, true, {}},
    };
    for (const Case& c : cases)
    {
        services.calls.clear();
        services.canPause = c.canPause;
        services.canOpenMenu = c.canOpenMenu;
        services.cheats = c.cheats;
        GetDravonMainParams().m_traditionalPause = c.traditionalPauseHolds;
        services.paused = c.traditionalPauseHolds;
        Press(c.key);
        EXPECT_EQ(services.calls, c.calls) << "key " << c.key << " pause " << c.canPause << " menu "
                                           << c.canOpenMenu << " held " << c.traditionalPauseHolds;
    }
}

TEST_F(MouseInput, F2SwitchesTheStateIconsAndTabFocusesTheNextDwellerUnlessForced)
{
    const bool icons = GetDravonMainParams().m_disableAllStateIcons;
    Press(DravonInputController::kKeyF2);
    EXPECT_NE(GetDravonMainParams().m_disableAllStateIcons, icons);
    Press(DravonInputController::kKeyF2);
    EXPECT_EQ(GetDravonMainParams().m_disableAllStateIcons, icons);

    Focus(m_ada);
    Press(DravonInputController::kKeyTab);
    EXPECT_EQ(Focused(), &m_bram);
    ASSERT_FALSE(services.centers.empty());
    EXPECT_EQ(services.centers.back().entity, &m_bram) << "the camera goes to the new dweller";
    Press(DravonInputController::kKeyTab);
    EXPECT_EQ(Focused(), &m_ada);

    m_ada.AddTag(NameString("ForceSelection"));
    Press(DravonInputController::kKeyTab);
    EXPECT_EQ(Focused(), &m_ada);
}

// A mode that takes every key.
class KeyTakingMode : public DravonInputMode
{
public:
    using DravonInputMode::DravonInputMode;
    bool ProcessKeys() override { return true; }
};

TEST_F(MouseInput, AModeThatTakesKeysComesFirst)
{
    controller.SetModeSlot(DravonGameInputController::kModeCrafting,
                           std::make_unique<KeyTakingMode>(controller));
    controller.RequestInputMode(DravonGameInputController::kModeCrafting, 0);
    controller.UpdateInput();
    Press(DravonInputController::kKeyEscape);
    Press(DravonInputController::kKeySpace);
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(MouseInput, TheScreenEdgesScrollUnlessTheCameraFollows)
{
    const float edge = GetDravonMainParams().m_verticalCameraMoveThreshold * 0.5f;
    struct Case
    {
        float x;
        float y;
        std::vector<std::pair<i32, i32>> steps;
    };
    const Case cases[] = {
        {0.5f, 0.5f, {}},        {0.5f, edge, {{0, 1}}},        {0.5f, 1.0f - edge, {{0, -1}}},
        {edge, 0.5f, {{-1, 0}}}, {1.0f - edge, edge, {{1, 1}}},
    };
    for (const Case& c : cases)
    {
        services.edgeSteps.clear();
        services.cursor = Vector(c.x, c.y, 0.0f, 1.0f);
        controller.ProcessPointer();
        EXPECT_EQ(services.edgeSteps, c.steps) << c.x << ", " << c.y;
    }

    Focus(m_ada);
    m_ada.AddTag(NameString("ForceCameraFollow"));
    services.edgeSteps.clear();
    services.cursor = Vector(0.5f, edge, 0.0f, 1.0f);
    controller.ProcessPointer();
    EXPECT_TRUE(services.edgeSteps.empty());
}

TEST_F(MouseInput, TheWheelZoomsByItsMovement)
{
    services.wheel = -1.0f;
    controller.ProcessPointer();
    ASSERT_EQ(services.zooms.size(), 1u);
    EXPECT_FLOAT_EQ(services.zooms[0], -GetDravonMainParams().m_cameraZoomMult);
    services.wheel = 0.0f;
    controller.ProcessPointer();
    EXPECT_EQ(services.zooms.size(), 1u);
}
} // namespace
