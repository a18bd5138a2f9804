// The cinematics panel on the sample's "UI/CinematicsUI" recipe, on the panel
// screen of the delegate's current state (the overlay it paints): the step
// timeline on the game clock with a stand-in video, the skip rules, the
// cursor, the overlay, and one run through the program's video engine.
#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUICinematicsVideo.h"
#include "game/ui/panels/DravonUIPanelCinematics.h"
#include "game/ui/panels/DravonUIVideoPanelParams.h"
#include "game/ui/panels/PendingClose.h"
#include "input/InputKeys.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/video/VideoEngine.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace cinematicspaneltest
{
constexpr u32 kCinematicsPadA = 4096;
constexpr u32 kCinematicsGamepadMode = 0;
constexpr u32 kCinematicsMouseMode = 1;

// Plays until stopped or ended by the test; notes every request.
class StandInVideo : public DravonUICinematicsVideo
{
public:
    void Play(const char* name, const char* folder, bool fullScreen, bool loop, float volume) override
    {
        plays.push_back(std::string(name) + " " + folder + (fullScreen ? " full" : " window") +
                        (loop ? " loop " : " once ") + std::to_string(volume).substr(0, 4));
        playing = true;
    }
    void Stop() override
    {
        ++stops;
        playing = false;
    }
    bool IsPlaying() const override { return playing; }

    std::vector<std::string> plays;
    int stops = 0;
    bool playing = false;
};

// What went down this frame, per pad; a pad button consumed on any pad
// reads as not pressed on every pad.
class FrameInput : public DravonDelegateInput
{
public:
    u32 GetInputMode() const override { return mode; }
    void SetInputMode(u32 value) override { mode = value; }
    void EnableHardwareCursor(bool show, bool centre) override { cursor.emplace_back(show, centre); }
    bool IsPadButtonPressedForTheFirstTime(u32 button, i32 pad) const override
    {
        return consumed.count(button) == 0 && padDown.count({button, pad}) != 0;
    }
    void ConsumePadButton(u32 button, i32 pad) override
    {
        if (pad == kAnyPad)
            consumed.insert(button);
    }
    Vector GetPadStick(i32) const override { return Vector(); }
    float GetMouseWheel() const override { return 0.0f; }
    bool IsMouseButtonPressedForTheFirstTime(u32 button) const override
    {
        return mouseDown.count(button) != 0;
    }
    bool IsMouseButtonOrTapPressed(u32) const override { return false; }
    bool IsKeyPressedForTheFirstTime(u32 key) const override { return keysDown.count(key) != 0; }
    u32 GetNewTap() override { return 0; }

    void NextFrame()
    {
        padDown.clear();
        consumed.clear();
        mouseDown.clear();
        keysDown.clear();
    }

    u32 mode = kCinematicsMouseMode;
    std::set<std::pair<u32, i32>> padDown;
    std::set<u32> consumed;
    std::set<u32> mouseDown;
    std::set<u32> keysDown;
    std::vector<std::pair<bool, bool>> cursor;
};

// A state whose panel screen holds only the cinematics panel.
class CinematicsStage : public DravonGameStateBase
{
public:
    CinematicsStage() : DravonGameStateBase("CinematicsStage") {}
    void OnEnter() override
    {
        DravonGameStateBase::OnEnter();
        if (DravonUIScreenWithPanels* screen = GetPanelScreen())
            screen->RegisterPanel(new DravonUIPanelCinematics(), "Cinematics", "UI/CinematicsUI", "ROOT");
    }
};

// Where the delegate is left between tests: a state that owns nothing.
class CinematicsParking : public DravonGameStateBase
{
public:
    CinematicsParking() : DravonGameStateBase("CinematicsParking") {}
    void OnEnter() override {}
    void OnExit() override {}
};
CinematicsParking& TheParking()
{
    // Lives for the whole program: the delegate keeps pointing at it.
    static auto* s_parking = new CinematicsParking;
    return *s_parking;
}

DravonIntroSequenceEntry Step(u32 type, const char* data, const char* platform = "")
{
    DravonIntroSequenceEntry step;
    step.m_type = type;
    step.m_data = NameString(data);
    step.m_enableOnlyOnPlatform = NameString(platform);
    return step;
}

class CinematicsPanel : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        DravonMainParams& params = GetDravonMainParams();
        m_saved = {params.m_introMessageDuration, params.m_gameplayIntroMessageDuration,
                   params.m_introMessageCooldown};
        params.m_introMessageDuration = 3.0f;
        params.m_gameplayIntroMessageDuration = 1.0f;
        params.m_introMessageCooldown = 1.0f;
        GetPendingClose().Clear();
        Delegate().SetInput(&m_input);
        m_stage = new CinematicsStage();
        Delegate().SetCurrentState(m_stage);
        ASSERT_NE(Screen(), nullptr);
        ASSERT_NE(Panel(), nullptr) << "the sample's cinematics recipe has its ROOT";
        Panel()->SetVideo(&m_video);
    }
    void TearDown() override
    {
        Delegate().SetCurrentState(&TheParking());
        delete m_stage;
        RenderTaskStream::FlushTasks(true);
        Delegate().SetInput(nullptr);
        GetPendingClose().Clear();
        DravonMainParams& params = GetDravonMainParams();
        params.m_introMessageDuration = m_saved[0];
        params.m_gameplayIntroMessageDuration = m_saved[1];
        params.m_introMessageCooldown = m_saved[2];
        BuiltDataFixture::TearDown();
    }
    static DravonGameDelegate& Delegate() { return GetDravonGameDelegate(); }
    DravonUIScreenWithPanels* Screen() const { return m_stage->GetPanelScreen(); }
    DravonUIPanelCinematics* Panel() const
    {
        return dynamic_cast<DravonUIPanelCinematics*>(Screen()->GetPanelController("Cinematics"));
    }
    bool IsPlaying() const { return Screen()->GetActivePanelName() == NameString("Cinematics"); }
    void Open(const DynarraySafe<DravonIntroSequenceEntry>* steps, bool skipable)
    {
        DravonUIVideoPanelParams params;
        params.m_videos = steps;
        params.m_skipable = skipable;
        Delegate().OpenUIPanel("Cinematics", &params, true);
    }
    // One frame: the game clock advances, then the panel's input and update.
    void Frame(float seconds = 0.0f)
    {
        GetGame().GetGameTimer().Tick(seconds);
        Screen()->ProcessActivePanelInput();
        Screen()->UpdateActivePanel();
        m_input.NextFrame();
    }
    // Ends whatever still plays: the back key's skip, then the closing
    // frame.
    void SkipAllAndClose()
    {
        Panel()->SkipAll();
        Frame();
    }
    std::string TextKey() const
    {
        UIElement* text = Screen()->GetPanelByName("Cinematics")->FindElementByName("TEXT");
        return text != nullptr && text->IsUITextBase() ? static_cast<UITextBase*>(text)->GetTextKey().c_str()
                                                       : "";
    }

    FrameInput m_input;
    StandInVideo m_video;
    CinematicsStage* m_stage = nullptr;
    std::vector<float> m_saved;
};

TEST_F(CinematicsPanel, StepsRunInOrderOnTheGameClockAndThePanelClosesAfterTheLast)
{
    DynarraySafe<DravonIntroSequenceEntry> steps;
    steps.Add(Step(DravonIntroSequenceEntry::kTypeVideo, "Opening"));
    steps.Add(Step(DravonIntroSequenceEntry::kTypeUIText, "Intro/Sample/Card"));
    steps.Add(Step(DravonIntroSequenceEntry::kTypeCooldown, ""));
    steps.Add(Step(DravonIntroSequenceEntry::kTypeVideo, "ConsoleOnly", "Console"));
    steps.Add(Step(DravonIntroSequenceEntry::kTypeVideo, "PcOnly", "PC"));
    Open(&steps, true);
    // The panel took a copy: the opener's list may go.
    steps.Clear();

    // The overlay is black and hides the scene from the opening on.
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(Screen()->BlocksSceneRendering());
    EXPECT_EQ(Screen()->RenderState().color, Vector(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(m_video.plays.empty()) << "the first step starts with the first frame";

    Frame();
    EXPECT_EQ(m_video.plays, std::vector<std::string>{"Opening videos full once 0.30"});
    EXPECT_EQ(m_input.cursor, (std::vector<std::pair<bool, bool>>{{false, true}}));
    Frame(10.0f);
    EXPECT_EQ(Panel()->GetNextStepIndex(), 1) << "a film holds the list while it plays, however long";

    m_video.playing = false;
    Frame();
    EXPECT_EQ(TextKey(), "Intro/Sample/Card");
    EXPECT_EQ(Panel()->GetCurrentStepKind(), static_cast<i32>(DravonIntroSequenceEntry::kTypeUIText));
    // The card lasts IntroMessageDuration (3 s), then the pause starts at
    // once and lasts IntroMessageCooldown (1 s) inclusive.
    Frame(2.9f);
    EXPECT_EQ(Panel()->GetNextStepIndex(), 2);
    Frame(0.2f);
    EXPECT_EQ(Panel()->GetCurrentStepKind(), static_cast<i32>(DravonIntroSequenceEntry::kTypeCooldown));
    Frame(1.0f);
    EXPECT_EQ(Panel()->GetNextStepIndex(), 3);
    // Another platform's film starts nothing and ends at the next frame;
    // this platform's plays.
    Frame(0.1f);
    EXPECT_EQ(Panel()->GetNextStepIndex(), 4);
    EXPECT_EQ(Panel()->GetCurrentStepKind(), DravonUIPanelCinematics::kNoStep);
    Frame();
    EXPECT_EQ(m_video.plays.size(), 2u);
    EXPECT_EQ(m_video.plays.back(), "PcOnly videos full once 0.30");

    // The last film ends: the panel closes itself, the cursor comes back in
    // mouse mode, and the overlay stays black for whatever comes next.
    m_video.playing = false;
    ASSERT_TRUE(IsPlaying());
    Frame();
    EXPECT_FALSE(IsPlaying());
    EXPECT_EQ(m_input.cursor.back(), std::make_pair(true, true));
    EXPECT_TRUE(Screen()->BlocksSceneRendering());
    EXPECT_EQ(m_video.stops, 0) << "nothing was playing at the close";
}

TEST_F(CinematicsPanel, ClicksAndTheAButtonSkipOnlyWhereAllowedAndTheBackKeySkipsEverything)
{
    enum Press
    {
        kMouseLeft,
        kMouseRight,
        kPadZeroA,
        kPadOneA,
        kBackKey,
    };
    struct Case
    {
        bool skipable;
        Press press;
        u32 kind;
        bool ends;
    };
    const u32 film = DravonIntroSequenceEntry::kTypeVideo;
    const u32 card = DravonIntroSequenceEntry::kTypeUIText;
    const u32 pause = DravonIntroSequenceEntry::kTypeCooldown;
    std::vector<Case> cases;
    for (Press press : {kMouseLeft, kMouseRight, kPadZeroA, kPadOneA})
    {
        for (u32 kind : {film, card})
        {
            cases.push_back({true, press, kind, true});
            cases.push_back({false, press, kind, false});
        }
        // A pause runs its time whatever is pressed.
        cases.push_back({true, press, pause, false});
    }
    for (u32 kind : {film, card, pause})
    {
        cases.push_back({true, kBackKey, kind, true});
        cases.push_back({false, kBackKey, kind, true});
    }

    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "skipable " << c.skipable << ", press " << c.press << ", kind " << c.kind);
        DynarraySafe<DravonIntroSequenceEntry> steps;
        steps.Add(Step(c.kind, c.kind == card ? "Intro/Sample/Card" : "Opening"));
        steps.Add(Step(DravonIntroSequenceEntry::kTypeCooldown, ""));
        Open(&steps, c.skipable);
        Frame();
        ASSERT_EQ(Panel()->GetCurrentStepKind(), static_cast<i32>(c.kind));

        switch (c.press)
        {
        case kMouseLeft:
            m_input.mouseDown.insert(kMouseButtonLeft);
            break;
        case kMouseRight:
            m_input.mouseDown.insert(kMouseButtonRight);
            break;
        case kPadZeroA:
            m_input.padDown.insert({kCinematicsPadA, 0});
            break;
        case kPadOneA:
            m_input.padDown.insert({kCinematicsPadA, 1});
            break;
        case kBackKey:
            m_input.keysDown.insert(DravonUIPanelController::kBackKey);
            break;
        }
        GetGame().GetGameTimer().Tick(0.0f);
        Screen()->ProcessActivePanelInput();
        Screen()->UpdateActivePanel();
        const bool pressedSkip = c.press != kBackKey && c.skipable;
        // A skip consumes A on every pad, whatever was pressed.
        EXPECT_EQ(m_input.consumed.count(kCinematicsPadA), pressedSkip || c.press == kBackKey ? 1u : 0u);
        m_input.NextFrame();

        if (c.press == kBackKey)
        {
            EXPECT_FALSE(IsPlaying()) << "skip all: no step is left, nothing holds";
        }
        else
        {
            EXPECT_TRUE(IsPlaying());
            EXPECT_EQ(Panel()->GetNextStepIndex(), c.ends ? 2 : 1) << "an ended step gives way at once";
        }
        if (c.kind == film)
            EXPECT_EQ(m_video.playing, !c.ends);
        if (IsPlaying())
            SkipAllAndClose();
        m_video = StandInVideo();
    }
}

TEST_F(CinematicsPanel, WithoutAListTheMainIntroductionPlaysThroughTheProgramsVideoEngine)
{
    DynarraySafe<DravonIntroSequenceEntry>& intro = GetDravonMainParams().m_introSequence;
    DynarraySafe<DravonIntroSequenceEntry> saved;
    for (const DravonIntroSequenceEntry& step : intro)
        saved.Add(step);
    intro.Clear();
    // No such file: the engine's player gives up and its next update ends
    // the film.
    intro.Add(Step(DravonIntroSequenceEntry::kTypeVideo, "NoSuchFilm"));
    Panel()->SetVideo(nullptr);
    m_input.mode = kCinematicsGamepadMode;
    VideoEngine& engine = GetVideoEngine();

    Delegate().OpenUIPanel("Cinematics", nullptr, true);
    EXPECT_FALSE(Panel()->IsSkipable()) << "no parameters: nothing may be skipped";
    ASSERT_EQ(Panel()->GetSteps().Size(), 1);
    Frame();
    EXPECT_TRUE(engine.IsPlaying());
    // The player's open is answered on the resource thread: frames run
    // until it has given up, for a few seconds at most.
    for (int frame = 0; frame < 500 && IsPlaying(); ++frame)
    {
        engine.Update();
        RenderTaskStream::FlushTasks(true);
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(IsPlaying()) << "the panel closes once the engine counted the film's end";
    EXPECT_FALSE(engine.IsPlaying());
    // In gamepad mode the cursor stays hidden after the film.
    EXPECT_EQ(m_input.cursor, (std::vector<std::pair<bool, bool>>{{false, true}}));

    // A list without steps closes the panel at its first frame.
    intro.Clear();
    Delegate().OpenUIPanel("Cinematics", nullptr, true);
    ASSERT_TRUE(IsPlaying());
    Frame();
    EXPECT_FALSE(IsPlaying());

    for (const DravonIntroSequenceEntry& step : saved)
        intro.Add(step);
    engine.Stop();
    RenderTaskStream::FlushTasks(true);
}
} // namespace cinematicspaneltest
