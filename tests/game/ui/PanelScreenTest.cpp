// The game's panel screen with spy controllers on bare panels: registration,
// the return stack, the result records of each switch, the order of the
// controller calls, forwarding, the speed-up suspension and the release.
#include "PanelSpies.h"

#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "rendercore/RenderTaskStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace panelscreentest
{
using panelspies::Events;
using panelspies::SpyOpener;
using panelspies::SpyPanel;

// Every test gets a fresh screen and an empty event list. The spies keep a reference to m_events
// and write to it even from their destructors, so the screen has to be gone before the fixture's
// members are.
class PanelScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearGameSystemCalls();
        m_screen = new BarePanelScreen();
        // A test may release the screen itself. The watch then reads null and TearDown does not
        // release it a second time, which the raw m_screen could not tell.
        m_watch = m_screen;
    }
    void TearDown() override
    {
        if (DravonUIScreenWithPanels* screen = m_watch.Get())
            screen->Release();
        // Runs after Release so that the screen's destruction, and the spies' last notes, are over
        // while m_events still exists.
        RenderTaskStream::FlushTasks(true);
        // The game and its delegate are shared by all tests in the process, so a speed-up or
        // cheater flag left by one test would change the next one's clocks.
        GetGame().SetTimeMultiplier(1.0f, 0.0f);
        if (GetDravonGameDelegate().IsCheater())
            GetDravonGameDelegate().ToggleCheater();
        ClearGameSystemCalls();
    }

    // Registers spies "A", "B" and "C".
    void RegisterSpies()
    {
        for (const char* name : {"A", "B", "C"})
        {
            auto* spy = new SpyPanel(name, m_events);
            m_spies.push_back(spy);
            ASSERT_NE(m_screen->RegisterPanel(spy, name, nullptr, nullptr), nullptr);
        }
        // Registration itself leaves notes such as "A:Bind"; dropping them lets a test's expected
        // list start with its own first call.
        m_events.clear();
    }
    // Names run from the oldest entry to the newest: opening A and then B gives {"", "A"}, where
    // "" stands for no panel having been active before A.
    std::vector<std::string> Stack() const
    {
        std::vector<std::string> names;
        for (const NameString& name : m_screen->GetReturnStack())
            names.push_back(name.c_str());
        return names;
    }
    // Hands over the events since the last call and empties the list, so each expectation covers
    // just the step before it.
    Events Take()
    {
        Events taken = m_events;
        m_events.clear();
        return taken;
    }
    DravonUIScreenWithPanels* m_screen = nullptr;
    SafePointer<DravonUIScreenWithPanels> m_watch;
    Events m_events;
    std::vector<SpyPanel*> m_spies;
};

TEST_F(PanelScreen, RegistrationBindsAControllerOnlyToAPanelThatWasMade)
{
    auto* spy = new SpyPanel("A", m_events);
    UIElement* a = m_screen->RegisterPanel(spy, "A", nullptr, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->IsVisibleFlag());
    EXPECT_EQ(spy->GetPanelScreen(), m_screen);
    EXPECT_EQ(spy->GetRootElement(), a);
    EXPECT_EQ(spy->GetRootName(), NameString("A"));

    auto* second = new SpyPanel("B", m_events);
    UIElement* b = m_screen->RegisterPanel(second, "B", nullptr, nullptr);
    // The element's user value is the controller's index: A took 0, so B gets 1.
    EXPECT_EQ(b->GetUserValue(), 1u);
    EXPECT_EQ(m_screen->GetPanelController("B"), second);

    // A panel without a controller, and one added by other means, record
    // the index 0 but have no controller.
    UIElement* bare = m_screen->RegisterPanel(nullptr, "Bare", nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    // Bare's index 0 is also that of A's controller. A lookup that trusted the index alone would
    // answer with A's spy here, so null shows that the binding itself is checked.
    EXPECT_EQ(m_screen->GetPanelController("Bare"), nullptr);
    m_screen->SetActivePanel("Bare", false);
    EXPECT_EQ(m_screen->GetActiveController(), nullptr);
    EXPECT_EQ(m_screen->GetPanelController("Nowhere"), nullptr);

    // No element (no name): the controller is not kept, and is destroyed.
    m_events.clear();
    // RegisterPanel takes ownership even when it fails: the spy is already destroyed when the call
    // returns, so a caller must not use or delete it afterwards.
    EXPECT_EQ(m_screen->RegisterPanel(new SpyPanel("Lost", m_events), "", nullptr, nullptr), nullptr);
    EXPECT_EQ(m_events, (Events{"Lost:destroyed"}));
    EXPECT_EQ(m_screen->GetControllerCount(), 2);
}

TEST_F(PanelScreen, ARecipeThatCannotBeBuiltRegistersNothing)
{
    // This is the game's own class and not the fixture's BarePanelScreen, so the named recipe is
    // really looked for. TearDown knows only m_screen, hence the separate watch and release.
    auto* real = new DravonUIScreenWithPanels();
    SafePointer<DravonUIScreenWithPanels> watch(real);
    EXPECT_EQ(real->RegisterPanel(new SpyPanel("A", m_events), "A", "UI/NoSuchRecipe", "ROOT"), nullptr);
    EXPECT_EQ(real->GetControllerCount(), 0);
    EXPECT_EQ(m_events, (Events{"A:destroyed"}));
    EXPECT_EQ(real->OpenPanel("A", nullptr), nullptr);
    real->Release();
    RenderTaskStream::FlushTasks(true);
    EXPECT_FALSE(watch);
}

// Opening pushes the name of the panel being left, unless the same panel is opened again, and
// "close" pops a name and goes back to it. Thus "open A, open B, open B, close" pushes "" and "A",
// pops "A" and ends with {""} and A active. An unknown name still pushes, but leaves no panel
// active.
TEST_F(PanelScreen, TheReturnStackKeepsThePanelsToGoBackTo)
{
    struct Case
    {
        const char* label;
        std::vector<std::string> steps; // "open X", "close", "drop"
        std::vector<std::string> stack;
        const char* active;
    };
    const std::vector<Case> cases = {
        {"one panel", {"open A"}, {""}, "A"},
        {"one over another", {"open A", "open B"}, {"", "A"}, "B"},
        {"the same panel twice", {"open A", "open A"}, {""}, "A"},
        {"close returns", {"open A", "open B", "close"}, {""}, "A"},
        {"the same twice, then close", {"open A", "open B", "open B", "close"}, {""}, "A"},
        {"close to no panel", {"open A", "close"}, {}, ""},
        {"close with nothing to return to", {"close"}, {}, ""},
        {"drop keeps the active panel", {"open A", "open B", "drop"}, {""}, "B"},
        {"an unknown name", {"open A", "open Nope"}, {"", "A"}, ""},
        {"the empty name", {"open A", "open "}, {"", "A"}, ""},
    };
    RegisterSpies();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The cases share one screen. ClosePanel(false) pops an entry without switching panels, so
        // this empties the stack, and the active panel has to be cleared separately below.
        while (!m_screen->GetReturnStack().IsEmpty())
            m_screen->ClosePanel(false);
        m_screen->SetActivePanel("", true);
        for (const std::string& step : c.steps)
        {
            // A prefix test: rfind with position 0 can match only at the start. For the step "open
            // " substr(5) begins exactly at the end, which is valid and gives the empty name.
            if (step.rfind("open ", 0) == 0)
                m_screen->OpenPanel(step.substr(5).c_str(), nullptr);
            else
                m_screen->ClosePanel(step == "close");
        }
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_EQ(m_screen->GetActivePanelName(), NameString(c.active));
        // The screen itself is shown exactly while a panel is active, so the unknown and empty
        // names hide it although their stacks are not empty.
        EXPECT_EQ(m_screen->IsVisibleFlag(), c.active[0] != 0);
    }
}

TEST_F(PanelScreen, EachSwitchReportsTheLeftPanelThenActivatesTheNewOne)
{
    RegisterSpies();
    SpyOpener opener(m_events);
    // Different results show whose GetResult was asked, and the negative one that the sign
    // survives the trip into the record.
    m_spies[0]->result = 7;
    m_spies[1]->result = -2;
    DravonUIPanelParams toA = opener.Params();
    DravonUIPanelParams toB = opener.Params();

    EXPECT_NE(m_screen->OpenPanel("A", &toA), nullptr);
    EXPECT_EQ(Take(), (Events{"A:OnActivated", "A:OnBecameActive", "A:Open"}));

    // Opening over A reports A at once; A stays shown under B.
    m_screen->OpenPanel("B", &toB);
    EXPECT_EQ(Take(), (Events{"done A 7", "B:OnActivated", "B:OnBecameActive", "B:Open"}));
    EXPECT_TRUE(m_screen->GetPanelByName("A")->IsVisibleFlag());

    // Closing B reports it, hides it, and A is active again.
    m_screen->ClosePanel(true);
    // Going back to A repeats the activation pair but not A:Open, which belongs to an opening
    // alone. Code that must run on every return therefore belongs in the activation calls.
    EXPECT_EQ(Take(), (Events{"done B -2", "B:OnHidden", "A:OnActivated", "A:OnBecameActive"}));
    EXPECT_FALSE(m_screen->GetPanelByName("B")->IsVisibleFlag());
    EXPECT_EQ(m_screen->GetActiveController(), m_spies[0]);

    // Leaving A for good reports it a second time.
    m_screen->ClosePanel(true);
    EXPECT_EQ(Take(), (Events{"done A 7", "A:OnHidden"}));
    EXPECT_EQ(m_screen->GetActiveController(), nullptr);
}

TEST_F(PanelScreen, ACallbackWhoseTargetIsGoneIsSkippedAndAnOpenWithoutParametersHasNone)
{
    RegisterSpies();
    // Made on the heap so that it can die while A's completion is still pending. A would report
    // when B opens and again at the last close, so both attempts meet a dead target.
    auto* opener = new SpyOpener(m_events);
    DravonUIPanelParams params = opener->Params();
    m_screen->OpenPanel("A", &params);
    delete opener;
    m_screen->OpenPanel("B", nullptr);
    m_screen->ClosePanel(true);
    m_screen->ClosePanel(true);
    for (const std::string& event : m_events)
        EXPECT_EQ(event.rfind("done", 0), std::string::npos) << event;
}

TEST_F(PanelScreen, KeysCharactersRefreshesAndFocusGoToTheActivePanelDeviceChangesToAll)
{
    RegisterSpies();
    // With no active panel, input is reported as not handled and the focus point falls back to the
    // middle, 0.5 in each component.
    EXPECT_FALSE(m_screen->ProcessKeyPressEvent(1));
    EXPECT_FALSE(m_screen->ProcessKeyCharEvent('x'));
    EXPECT_EQ(m_screen->GetDefaultFocusPoint(), Vector(0.5f, 0.5f, 0.5f, 0.5f));
    m_screen->UpdateActivePanel();
    m_screen->ProcessActivePanelInput();
    m_screen->RefreshContent();
    EXPECT_TRUE(m_events.empty());

    m_screen->OpenPanel("B", nullptr);
    Take();
    EXPECT_TRUE(m_screen->ProcessKeyPressEvent(28));
    EXPECT_TRUE(m_screen->ProcessKeyCharEvent('x'));
    m_screen->RefreshContent();
    // The spy's origin (0.25, 0.75, 0, 1) differs from the 0.5 fallback, so equality proves that
    // the active controller was asked.
    EXPECT_EQ(m_screen->GetFocusSearchOrigin(), m_spies[1]->focusOrigin);
    m_screen->OnInputDeviceChanged(0);
    EXPECT_EQ(Take(), (Events{"B:key 28", "B:char 120", "B:RefreshContent", "A:mode 0", "B:mode 0", "C:mode 0"}));
}

TEST_F(PanelScreen, ASpeedUpIsSuspendedWhilePanelsShowAndResumedWhenNoneDoes)
{
    // The delegate's fast-forward acts only for a cheater.
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    if (!delegate.IsCheater())
        delegate.ToggleCheater();
    const float speedUp = GetDravonMainParams().m_onSpeedUpTimeMult;
    RegisterSpies();
    // No speed-up: nothing to suspend.
    m_screen->OpenPanel("A", nullptr);
    m_screen->ClosePanel(true);
    EXPECT_FLOAT_EQ(GetGame().GetTimeMultiplier(), 1.0f);
    EXPECT_FALSE(m_screen->IsSpeedUpSuspended());

    GetGame().SetTimeMultiplier(speedUp, 0.0f);
    m_screen->OpenPanel("A", nullptr);
    EXPECT_FLOAT_EQ(GetGame().GetTimeMultiplier(), 1.0f);
    EXPECT_TRUE(m_screen->IsSpeedUpSuspended());
    // The second opening finds the clock already at 1. Were that stored as the speed to resume,
    // the last close would restore 1 and not speedUp. Closing B leaves A shown, so the suspension
    // has to last until A closes too.
    m_screen->OpenPanel("B", nullptr);
    m_screen->ClosePanel(true);
    EXPECT_FLOAT_EQ(GetGame().GetTimeMultiplier(), 1.0f);
    m_screen->ClosePanel(true);
    EXPECT_FLOAT_EQ(GetGame().GetTimeMultiplier(), speedUp);
    EXPECT_FALSE(m_screen->IsSpeedUpSuspended());
}

TEST_F(PanelScreen, ReleaseReportsEveryPendingPanelNewestFirstBeforeDestroyingControllers)
{
    RegisterSpies();
    SpyOpener opener(m_events);
    DravonUIPanelParams params[3] = {opener.Params(), opener.Params(), opener.Params()};
    m_screen->OpenPanel("A", &params[0]);
    m_screen->OpenPanel("B", &params[1]);
    m_screen->OpenPanel("C", &params[2]);
    // Opening B and C already reported A and B once. Those lines are dropped here, so the list
    // below holds the reports of the release alone.
    Take();
    const bool pausedBefore = GetGame().IsGameplayPaused();
    // Without a pause in force here, the final check for an unpaused game would pass without
    // proving anything.
    EXPECT_TRUE(pausedBefore);

    m_screen->Release();
    RenderTaskStream::FlushTasks(true);
    EXPECT_FALSE(m_watch);
    // The release unwinds like repeated closes: C is reported and hidden, B becomes active, and so
    // on down to A. Controllers are destroyed only after that, in registration order, because each
    // report still needs its controller's result.
    EXPECT_EQ(Take(), (Events{"done C 0", "C:OnHidden", "B:OnActivated", "B:OnBecameActive", "done B 0", "B:OnHidden",
                              "A:OnActivated", "A:OnBecameActive", "done A 0", "A:OnHidden", "A:destroyed",
                              "B:destroyed", "C:destroyed"}));
    // Every pause of the panels was undone.
    EXPECT_FALSE(GetGame().IsGameplayPaused());
}
TEST_F(PanelScreen, APanelActiveWithoutTheReturnStackStillResumesTheClocksOnRelease)
{
    RegisterSpies();
    // With false the switch leaves no entry on the return stack, so a release that merely unwound
    // the stack would miss A and leave the game paused.
    m_screen->SetActivePanel("A", false);
    ASSERT_TRUE(GetGame().IsGameplayPaused());
    m_screen->Release();
    RenderTaskStream::FlushTasks(true);
    EXPECT_FALSE(GetGame().IsGameplayPaused());
}
} // namespace panelscreentest
