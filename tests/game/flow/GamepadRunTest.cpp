// The pad in a run: the whole-run fixture's game in the gamepad input mode
// with the sample's scripts, its frames fed by a scripted pad port of the
// game's input manager. The stick drives the focused dweller's walk; Y held opens
// the gamepad's ring of needs on the run's HUD over the sample Shelter,
// where the bed it offers comes from the dweller's own movement on the
// scene's walking graph; the ring is pictured by the headless device.
#include "../SampleScriptHost.h"
#include "ScopedSampleMainParams.h"
#include "WholeRunFixture.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonFocusData.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonDistanceToQuery.h"
#include "game/movement/DravonGamepadMoveRecord.h"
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
#include "scene/animation/AnimationClocks.h"
#include "sequences/SequenceSystem.h"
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

// What the pad drives reaches the dweller as the movement and the item
// actions receive it: the stick's walks (the movement's event 55) and the
// uses of items it is sent to.
class PadOrderRecorder : public DravonComponent
{
public:
    PadOrderRecorder()
    {
        SubscribeTo(DRAVON_EVENT_MOVEWITHGAMEPAD);
        SubscribeTo(DRAVON_EVENT_USEITEM);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (payload == nullptr)
            return;
        if (eventId == DRAVON_EVENT_MOVEWITHGAMEPAD)
            walks.push_back(*static_cast<const DravonGamepadMoveRecord*>(payload));
        else
            uses.push_back(*static_cast<const DravonItemUseRequest*>(payload));
    }
    std::vector<DravonGamepadMoveRecord> walks;
    std::vector<DravonItemUseRequest> uses;
};

class GamepadRun : public wholeruntest::WholeRun
{
protected:
    // The headless device's back buffer.
    static constexpr i32 kPictureWidth = 640;
    static constexpr i32 kPictureHeight = 360;
    static constexpr u32 kRunSeedZ = 362436069u;
    static constexpr u32 kRunSeedW = 521288629u;
    // Between the Shelter's outer walls (x -2 and 14).
    static constexpr float kHouseMiddleX = 6.0f;

    void SetUp() override
    {
        // The sample's UI size, as the program takes it from the project's
        // configuration.
        m_savedUIWidth = UIReferenceSize::Width;
        m_savedUIHeight = UIReferenceSize::Height;
        UIReferenceSize::Width = 1280.0f;
        UIReferenceSize::Height = 720.0f;
        // The device comes first, so that what the run loads reaches it.
#if defined(VX_SANITIZED_BUILD)
        // Under the sanitizers the headless device's tear-down after a whole
        // run releases a pipeline state whose shader has already gone; until
        // the renderer's tear-down order is mended the runs go without their
        // picture there (the rest of each run is checked as everywhere).
        m_noRenderer = "the headless device is left out of the sanitized whole runs";
        m_rendererUp = false;
#else
        m_rendererUp = m_renderer.Start("vx-gamepad-run", kPictureWidth, kPictureHeight, m_noRenderer);
#endif
        WholeRun::SetUp();
        if (HasFatalFailure())
            return;
        // The sample's main configuration, as the program reads it: with the
        // defaults no character is awake enough to walk. The run's short day
        // stays.
        const float dayDuration = GetDravonMainParams().m_dayDurationInSeconds;
        m_mainParams = std::make_unique<ScopedSampleMainParams>();
        ASSERT_TRUE(m_mainParams->Loaded());
        GetDravonMainParams().m_dayDurationInSeconds = dayDuration;
        // The game's timers drive the scene's animations and its walkers, as
        // the game hands them over at its start; without them every walk
        // stands still.
        AnimationClockSet clocks = AnimationClocks::Get();
        clocks.game = &GetGame().GetGameTimer();
        clocks.gameplay = &GetGame().GetGameplayTimer();
        clocks.smoothGame = &GetGame().GetSmoothGameTimer();
        clocks.smoothGameplay = &GetGame().GetSmoothGameplayTimer();
        m_clocks = std::make_unique<ScopedAnimationClocks>(clocks);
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
        GetGame().GetInputManager().ReleaseDevices();
        SetControllerSettings(m_savedSettings);
        if (GetVornexRenderer().IsRunning())
        {
            GetVornexRenderer().ReleaseDeviceObjects();
            GetVornexRenderer().FlushTasks(true);
        }
        if (m_shadersUp)
            GetShaderManager().Close();
        // Before the run's own parameters are put back.
        m_mainParams.reset();
        m_clocks.reset();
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
        // The smooth clocks too, which the walks and animations step by.
        GetGame().GetSmoothGameTimer().Tick(wholeruntest::kWholeRunStep);
        GetGame().GetSmoothGameplayTimer().Tick(wholeruntest::kWholeRunStep);
        // The cinematic sequences play on, as the game's update plays them.
        SequenceSystem::GetInstance().Update();
        Frame();
        // The characters' animations step as the game's update steps them.
        GetGame()._AnimateEntities();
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
        // The first morning's introduction holds the game until its OK.
        ASSERT_TRUE(CloseMorningPage()) << "the first morning's introduction";
        DravonScene* scene = GetRunningDravonScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_GT(scene->GetDwellerCount(), 0);
        m_dweller = scene->GetDweller(0);
        // A cinematic the scene began (its intro) holds the input until it
        // has played.
        for (float t = 0.0f; t < 60.0f && Flow()->IsInputBlocked(); t += wholeruntest::kWholeRunStep)
            PadFrame();
        ASSERT_FALSE(Flow()->IsInputBlocked()) << "a cinematic never ended";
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

    static testsupport::RgbaImage Crop(const testsupport::RgbaImage& picture, u32 left, u32 top, u32 width,
                                       u32 height)
    {
        testsupport::RgbaImage part(width, height);
        for (u32 y = 0; y < height; ++y)
            std::memcpy(&part.pixels[static_cast<size_t>(y) * width * 4],
                        &picture.pixels[(static_cast<size_t>(top + y) * picture.width + left) * 4],
                        width * 4);
        return part;
    }

    static constexpr u32 kBackBufferPhase = 23;
    testsupport::RunningRenderer m_renderer;
    std::string m_noRenderer;
    bool m_rendererUp = false;
    bool m_shadersUp = false;
    float m_savedUIWidth = 0.0f;
    float m_savedUIHeight = 0.0f;
    SampleScriptHost m_scripts;
    std::unique_ptr<ScopedSampleMainParams> m_mainParams;
    std::unique_ptr<ScopedAnimationClocks> m_clocks;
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
};

TEST_F(GamepadRun, TheStickWalksTheFocusedDwellerAlongItsFloor)
{
    StartTheDay();
    if (HasFatalFailure())
        return;
    auto* pad = dynamic_cast<DravonGamepadGameInputController*>(GameState()->GetInputController());
    ASSERT_NE(pad, nullptr) << "the gamepad input mode makes the pad's controller";

    // The stick sideways: each frame the dweller's movement is told to walk
    // it that way, and it walks that way along its floor, taking over from
    // whatever its tree had it do; let go, it is told the stick rests. The
    // dweller is
    // pushed once its tree's first walk is over (a walk that is about to
    // climb the stairs keeps to them, whatever the stick says; this one ends
    // in a bed, which the stick gets it out of), first towards the middle
    // of the house.
    auto* recorder = new PadOrderRecorder();
    m_dweller->AddComponent(recorder);
    for (float t = 0.0f; t < 40.0f && m_dweller->IsDuringMovement(); t += wholeruntest::kWholeRunStep)
        PadFrame();
    ASSERT_FALSE(m_dweller->IsDuringMovement()) << "the dweller's first walk never ended";
    const float towardsTheMiddle = m_dweller->GetGlobalPosition().x < kHouseMiddleX ? 1.0f : -1.0f;
    const float direction = towardsTheMiddle;
    recorder->walks.clear();
    const Vector before = m_dweller->GetGlobalPosition();
    m_pads.states[0].thumbLX = direction > 0.0f ? 32767 : -32768;
    // One that lay in a bed gets up before its first step, as long as its
    // animations take: the stick is held until the dweller has walked a
    // good step that way, or for four seconds at most.
    float held = 0.0f;
    while (held < 4.0f && (m_dweller->GetGlobalPosition().x - before.x) * direction < 0.5f)
    {
        PadFrame();
        held += wholeruntest::kWholeRunStep;
    }
    ASSERT_FALSE(recorder->walks.empty()) << "the stick's walk never reached the dweller";
    EXPECT_EQ(recorder->walks.size(), static_cast<size_t>(held / wholeruntest::kWholeRunStep + 0.5f))
        << "one walk a frame";
    EXPECT_FLOAT_EQ(recorder->walks.back().Stick.x, direction);
    EXPECT_FLOAT_EQ(recorder->walks.back().Stick.y, 0.0f);
    const Vector after = m_dweller->GetGlobalPosition();
    EXPECT_GE((after.x - before.x) * direction, 0.5f)
        << "from " << before.x << " to " << after.x << " on the floor at " << before.z << " in " << held
        << " s";
    // Storeys lie 4 apart; one that lay in a bed gets up onto its floor.
    EXPECT_NEAR(after.z, before.z, 1.0f) << "a push sideways keeps to the storey";
    m_pads.states[0].thumbLX = 0;
    PadFrame();
    EXPECT_FLOAT_EQ(recorder->walks.back().Stick.x, 0.0f) << "let go, the dweller is told the stick rests";
    PadFrames(0.5f);
}

// At the day's start, before anybody has taken a bed, Y held opens the
// ring around the focused dweller.
TEST_F(GamepadRun, YHeldOpensTheRingThatSendsTheDwellerToRestInTheNearerBed)
{
    StartTheDay();
    if (HasFatalFailure())
        return;
    auto* pad = dynamic_cast<DravonGamepadGameInputController*>(GameState()->GetInputController());
    ASSERT_NE(pad, nullptr) << "the gamepad input mode makes the pad's controller";
    DravonUIGamepadRadialMenu* menu = pad->GetRadialMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetMenuElement(), nullptr) << "the run's HUD has the ring";
    auto* recorder = new PadOrderRecorder();
    m_dweller->AddComponent(recorder);

    // Y held past the hold time opens the ring, not the stores.
    m_pads.states[0].buttons = static_cast<u16>(kPadY);
    PadFrames(0.5f);
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_TRUE(GetGame().IsGameplayPaused());
    EXPECT_TRUE(Delegate().GetActivePanelName().IsEmpty()) << Delegate().GetActivePanelName().c_str();

    // Both beds are free: the bed is the one the dweller walks to by the
    // shorter route, as its movement tells.
    const DravonUIGamepadRadialMenu::Entry* bed = nullptr;
    for (const DravonUIGamepadRadialMenu::Entry& entry :
         menu->GetGroup(DravonUIGamepadRadialMenu::kGroupTop).entries)
        bed = &entry;
    ASSERT_NE(bed, nullptr);
    ASSERT_TRUE(bed->enabled) << "the Shelter's beds are free";
    ASSERT_NE(bed->providerItem.Get(), nullptr);
    const float toBed = RouteTo("Bed");
    const float toSpareBed = RouteTo("SpareBed");
    ASSERT_NE(toBed, toSpareBed) << "the dweller stands as far from both";
    EXPECT_STREQ(bed->providerItem->GetName().c_str(), toBed < toSpareBed ? "Bed" : "SpareBed")
        << toBed << " against " << toSpareBed;

    // The stick up, Y still held: the bed lights up.
    m_pads.states[0].thumbLY = 32767;
    PadFrames(0.25f);
    EXPECT_EQ(menu->GetHighlightedEntry(), bed);
    testsupport::RgbaImage picture(kPictureWidth, kPictureHeight);
    const bool pictured = PictureOfTheScreen(picture);
    // The run has no game camera to place the ring by: it stands at the
    // screen's centre. The picture is the ring's part of the screen (the
    // HUD's clock above it shows how long the morning took).
    if (pictured)
        testsupport::ExpectMatchesGolden(Crop(picture, 224, 84, 192, 186),
                                         "tests/game/flow/goldens/gamepad-radial-menu.png", 8, 40);

    // Y comes up: the ring closes, the clocks run again and the dweller is
    // sent, at once, to rest in that bed.
    VCDravonItemAction* rest = bed->providerAction.Get();
    DravonItemEntity* bedItem = bed->providerItem.Get();
    ASSERT_NE(rest, nullptr);
    m_pads.states[0].buttons = 0;
    m_pads.states[0].thumbLY = 0;
    PadFrame();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(GetGame().IsGameplayPaused());
    ASSERT_EQ(recorder->uses.size(), 1u) << "one use of the bed";
    EXPECT_EQ(recorder->uses[0].Action, rest);
    EXPECT_EQ(recorder->uses[0].Item, bedItem);
    EXPECT_TRUE(recorder->uses[0].Immediate);
    if (!pictured)
        GTEST_SKIP() << "no headless device: " << m_noRenderer;
}
} // namespace gamepadruntest
