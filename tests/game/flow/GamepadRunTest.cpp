// The pad in a run: the whole-run fixture's game in the gamepad input mode,
// its frames fed by a scripted pad port of the game's input manager. The
// gamepad's ring of needs stands on the run's HUD over the sample Shelter,
// where its bed comes from the dwellers' own movement on the scene's
// walking graph.
#include "../SampleScriptHost.h"
#include "WholeRunFixture.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonFocusData.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonDistanceToQuery.h"
#include "game/ui/input/DravonGamepadGameInputController.h"
#include "game/ui/panels/DravonUIGamepadRadialMenu.h"
#include "input/ControllerSettings.h"
#include "input/FakeInputPorts.h"
#include "input/InputManager.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "support/RunningRenderer.h"
#include "support/image/Goldens.h"
#include "support/image/RgbaImage.h"
#include "ui/UIReferenceSize.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace gamepadruntest
{
// The keyboard holds no key (as many keys as the window layer's scan-code
// table has).
constexpr i32 kKeyCount = 512;
u8 g_noKeys[kKeyCount];
const u8* NoHeldKeys(i32& count)
{
    count = kKeyCount;
    return g_noKeys;
}

class GamepadRun : public wholeruntest::WholeRun
{
protected:
    // The headless device's back buffer.
    static constexpr i32 kPictureWidth = 640;
    static constexpr i32 kPictureHeight = 360;
    static constexpr u32 kRunSeedZ = 362436069u;
    static constexpr u32 kRunSeedW = 521288629u;

    void SetUp() override
    {
        // The sample's UI size, as the program takes it from the project's
        // configuration.
        m_savedUIWidth = UIReferenceSize::Width;
        m_savedUIHeight = UIReferenceSize::Height;
        UIReferenceSize::Width = 1280.0f;
        UIReferenceSize::Height = 720.0f;
        // The device comes first, so that what the run loads reaches it.
        m_rendererUp = m_renderer.Start("vx-gamepad-run", kPictureWidth, kPictureHeight, m_noRenderer);
        WholeRun::SetUp();
        if (HasFatalFailure())
            return;
        // The same run every time (the fixture puts the generator back).
        SeedRandomMWC(kRunSeedZ, kRunSeedW);
        // The sample's scripts, as the program runs them: the beds make
        // their resting actions.
        ASSERT_TRUE(m_scripts.Start());
        if (m_rendererUp)
        {
            // The shaders of the built data, as the program loads them.
            m_rendererUp = GetShaderManager().Init(true);
            m_shadersUp = m_rendererUp;
            GetVornexRenderer().CreatePassStates();
            GetVornexRenderer().FlushTasks(true);
        }
        // The pad is the input mode: the Game state makes the gamepad's
        // controller.
        m_input.inputMode = 0;
        m_savedSettings = GetControllerSettings();
        ControllerSettings settings = m_savedSettings;
        settings.enableController = true;
        SetControllerSettings(settings);
        std::memset(g_noKeys, 0, sizeof(g_noKeys));
        m_pads.attached[0] = true;
        InputDevicePorts ports;
        ports.heldKeys = &NoHeldKeys;
        ports.pads = &m_pads;
        ports.joystick = &m_joystick;
        InputManager& input = GetGame().GetInputManager();
        input.InitDirectInput();
        ASSERT_TRUE(input.CreateDevices(ports));
    }
    void TearDown() override
    {
        m_menu.reset();
        GetGame().GetInputManager().ReleaseDevices();
        SetControllerSettings(m_savedSettings);
        if (GetVornexRenderer().IsRunning())
        {
            GetVornexRenderer().ReleaseDeviceObjects();
            GetVornexRenderer().FlushTasks(true);
        }
        if (m_shadersUp)
            GetShaderManager().Close();
        WholeRun::TearDown();
        m_scripts.Stop();
        m_renderer.Stop();
        UIReferenceSize::Width = m_savedUIWidth;
        UIReferenceSize::Height = m_savedUIHeight;
    }

    // One frame of the program with the pad read first, as the game's
    // update reads its devices before the delegate's tick.
    void PadFrame()
    {
        GetGame().GetInputManager().Update(delegatetest::g_testNow +
                                           Time::FromSeconds(wholeruntest::kWholeRunStep));
        Frame();
    }
    void PadFrames(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += wholeruntest::kWholeRunStep)
            PadFrame();
    }
    // The run's daytime, with the first dweller of the Shelter focused.
    void StartTheDay()
    {
        StartNewGame();
        ASSERT_TRUE(InGame());
        ASSERT_TRUE(RunUntilFlow(DRAVONFLOWSTATE_DAY)) << "stuck in " << GetFlowStateName(FlowId());
        auto* day = static_cast<DravonFlowStateDay*>(Flow()->GetState(DRAVONFLOWSTATE_DAY));
        ASSERT_TRUE(RunUntil([day] { return day->GetPhase() == 2; }, 5.0f)) << "phase " << day->GetPhase();
        DravonScene* scene = GetRunningDravonScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_GT(scene->GetDwellerCount(), 0);
        m_dweller = scene->GetDweller(0);
        ASSERT_TRUE(Delegate().GetFocusData().TryFocusDweller(m_dweller, false));
    }

    // The run's in-game screen (its HUD and the ring) drawn by the headless
    // device into `picture`; false without a device.
    bool PictureOfTheScreen(testsupport::RgbaImage& picture)
    {
        UIScreen* screen = GameState() != nullptr ? GameState()->GetInGameScreen() : nullptr;
        if (!m_rendererUp || screen == nullptr)
            return false;
        Matrix view;
        Matrix perspective;
        Matrix orthographic;
        Matrix snap;
        float width = 0.0f;
        float height = 0.0f;
        float fitX = 1.0f;
        float fitY = 1.0f;
        if (!screen->ComputeProjection(kPictureWidth, kPictureHeight, view, perspective, orthographic, snap,
                                       width, height, fitX, fitY))
            return false;
        screen->_PostFrameState(perspective, orthographic, Time(), Time(), width, height, fitX, fitY,
                                Vector(0.0f, 0.0f, 0.0f, 1.0f));
        RenderTaskStream::FlushTasks(true);
        testsupport::RenderThreadCall draw(
            [&]
            {
                RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
                device.BeginFrame(nullptr);
                device.BeginRenderPhase(kBackBufferPhase, nullptr, 0);
                GetVornexRenderer()._SetCameraMatrices(view, perspective, snap);
                device.SelectDepthStencilState(0, 0);
                screen->_DrawFrame();
                glBindFramebuffer(GL_READ_FRAMEBUFFER, device.GetBackBufferFramebuffer());
                glReadBuffer(GL_COLOR_ATTACHMENT0);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, kPictureWidth, kPictureHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                             picture.pixels.data());
                device.EndRenderPhase(kBackBufferPhase);
                device.EndFrame();
            });
        for (size_t i = 3; i < picture.pixels.size(); i += 4)
            picture.pixels[i] = 255;
        return true;
    }

    static constexpr u32 kBackBufferPhase = 23;
    testsupport::RunningRenderer m_renderer;
    std::string m_noRenderer;
    bool m_rendererUp = false;
    bool m_shadersUp = false;
    float m_savedUIWidth = 0.0f;
    float m_savedUIHeight = 0.0f;
    SampleScriptHost m_scripts;
    // The focused dweller's route, as its movement answers it, to where it
    // would rest in the bed named `bedName`.
    float RouteTo(const char* bedName) const
    {
        for (const SafePointer<DravonItemEntity>& item : GetRunningDravonScene()->GetItemEntities())
        {
            if (item.Get() == nullptr || !item->GetName().Equals(bedName))
                continue;
            VCDravonItemAction* rest =
                item->GetActionWithTag(NameString(DravonUIGamepadRadialMenu::kUseBedEntry));
            if (rest == nullptr)
                break;
            const Matrix place = rest->GetActionPosition(m_dweller, rest->m_positionParameter.c_str());
            DravonDistanceToQuery query;
            query.X = place[3].x;
            query.Z = place[3].z;
            m_dweller->SendGameEvent(DRAVON_EVENT_CALCULATEDISTANCETO, &query, false);
            return query.Length;
        }
        return DravonDistanceToQuery::kNoPath;
    }

    ControllerSettings m_savedSettings;
    FakeXInputPort m_pads;
    FakeJoystickPort m_joystick;
    DravonGameEntity* m_dweller = nullptr;
    std::unique_ptr<DravonUIGamepadRadialMenu> m_menu;
};

TEST_F(GamepadRun, TheRunTakesThePadAndItsRingOffersTheNearerFreeBedByTheDwellersRoute)
{
    StartTheDay();
    if (HasFatalFailure())
        return;
    EXPECT_NE(dynamic_cast<DravonGamepadGameInputController*>(GameState()->GetInputController()), nullptr)
        << "the gamepad input mode makes the pad's controller";
    // The pad port answers through the game's input manager.
    m_pads.states[0].buttons = static_cast<u16>(kPadY);
    PadFrame();
    EXPECT_TRUE(GetGame().IsXControllerKeyPressed(kPadY, kControllerIndexAny));
    m_pads.states[0].buttons = 0;
    PadFrame();

    m_menu = std::make_unique<DravonUIGamepadRadialMenu>();
    m_menu->SetOpen(true);
    ASSERT_TRUE(m_menu->IsOpen()) << "the run's HUD has the ring";
    EXPECT_TRUE(GetGame().IsGameplayPaused());
    const DravonUIGamepadRadialMenu::Entry* bed = nullptr;
    for (const DravonUIGamepadRadialMenu::Entry& entry :
         m_menu->GetGroup(DravonUIGamepadRadialMenu::kGroupTop).entries)
        bed = &entry;
    ASSERT_NE(bed, nullptr);
    ASSERT_TRUE(bed->enabled) << "the Shelter's beds are free";
    ASSERT_NE(bed->providerItem.Get(), nullptr);
    // Both beds are free: the one the dweller walks to by the shorter route.
    const float toBed = RouteTo("Bed");
    const float toSpareBed = RouteTo("SpareBed");
    ASSERT_NE(toBed, toSpareBed) << "the dweller stands as far from both";
    const char* nearer = toBed < toSpareBed ? "Bed" : "SpareBed";
    const char* farther = toBed < toSpareBed ? "SpareBed" : "Bed";
    EXPECT_STREQ(bed->providerItem->GetName().c_str(), nearer) << toBed << " against " << toSpareBed;
    // Another dweller waits for it: the other bed is the free one.
    DravonScene* scene = GetRunningDravonScene();
    ASSERT_GT(scene->GetDwellerCount(), 1);
    VCDravonItemAction* rest = bed->providerAction.Get();
    ASSERT_NE(rest, nullptr);
    rest->Reserve(scene->GetDweller(1));
    m_menu->SetOpen(false);
    m_menu->SetOpen(true);
    ASSERT_NE(bed->providerItem.Get(), nullptr);
    EXPECT_STREQ(bed->providerItem->GetName().c_str(), farther);
    rest->Unreserve(scene->GetDweller(1));

    // The ring on the run's HUD, the bed highlighted.
    m_menu->HighlightByAngle(10.0f);
    testsupport::RgbaImage picture(kPictureWidth, kPictureHeight);
    const bool pictured = PictureOfTheScreen(picture);
    if (pictured)
        testsupport::ExpectMatchesGolden(picture, "tests/game/flow/goldens/gamepad-radial-menu.png", 8, 200);
    m_menu->SetOpen(false);
    EXPECT_FALSE(GetGame().IsGameplayPaused());
    if (!pictured)
        GTEST_SKIP() << "no headless device: " << m_noRenderer;
}
} // namespace gamepadruntest
