/*
 * Runs a delegate over three spy states and checks which of their calls a requested switch causes,
 * and in what order. Each case appends fresh states, makes Game current and started, forgets the
 * calls so far, then makes a request and drives a tick, a scene switch or both. The recorded calls
 * are filtered down to those of the states and compared with a full expected list, so an extra
 * call fails as surely as a missing one. A second test lets two states request each other without
 * end and checks that the delegate cuts the chain off.
 */
#include "DelegateTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The order in which the delegate drives its states through a switch made in
// the tick and one made during a scene switch.
namespace
{
using namespace delegatetest;

// A spy state that, once entered, may ask the delegate for another state.
class ChainingSpyState : public SpyState
{
public:
    ChainingSpyState(const char* name, const SpyCalls& calls) : SpyState(name, calls) {}
    void OnEnter() override
    {
        // The base call comes first, so the request is made from within an entry that the spy has
        // already handled.
        SpyState::OnEnter();
        if (requestOnEnter != nullptr)
            delegate->RequestState(requestOnEnter);
    }
    // Must be set before a state with a requestOnEnter is entered, since OnEnter uses it
    // unchecked.
    DravonGameDelegate* delegate = nullptr;
    const char* requestOnEnter = nullptr;
};

// Only the states' calls, in order.
std::vector<std::string> StateCalls()
{
    std::vector<std::string> calls;
    for (const std::string& call : CallsSince())
    {
        // Searching backwards from position 0 can match nowhere but at the start, so this is a
        // prefix test.
        if (call.rfind("Game::", 0) == 0 || call.rfind("Menu::", 0) == 0 || call.rfind("Ending::", 0) == 0)
            calls.push_back(call);
    }
    return calls;
}

// Which steps follow the request. TickThenScene makes a single request, so the tick has already
// used it up when the scene switch runs.
enum class Switch
{
    Tick,
    Scene,
    TickThenScene,
};
} // namespace

TEST(StateSwitchOrder, TickAndSceneSwitchesDriveTheStatesInOrder)
{
    struct Case
    {
        const char* what;
        Switch how;
        const char* requested; // null: no request
        const char* menuRequestsOnEnter;
        std::vector<std::string> expected;
        const char* finalState;
    };
    // A tick starts Menu before moving on to Ending, while a scene switch leaves Menu without an
    // OnStart, because starting is a separate, later step there. A request for the current state
    // does nothing in a tick but gives OnReenter in a scene switch.
    const Case cases[] = {
        {"tick switch", Switch::Tick, "Menu", nullptr,
         {"Game::OnStop", "Game::OnExit", "Menu::OnEnter", "Menu::OnStart", "Menu::Update", "Menu::ProcessInput"},
         "Menu"},
        {"tick request for the current state", Switch::Tick, "Game", nullptr,
         {"Game::Update", "Game::ProcessInput"}, "Game"},
        {"tick switch that enters a state asking for another", Switch::Tick, "Menu", "Ending",
         {"Game::OnStop", "Game::OnExit", "Menu::OnEnter", "Menu::OnStart", "Menu::OnStop", "Menu::OnExit",
          "Ending::OnEnter", "Ending::OnStart", "Ending::Update", "Ending::ProcessInput"},
         "Ending"},
        {"scene switch", Switch::Scene, "Menu", nullptr,
         {"Game::OnStop", "Game::OnExit", "Menu::OnEnter", "Menu::OnStart", "Menu::OnAfterSwitchScene"}, "Menu"},
        {"scene switch to the current state", Switch::Scene, "Game", nullptr,
         {"Game::OnReenter", "Game::OnAfterSwitchScene"}, "Game"},
        {"scene switch without a request", Switch::Scene, nullptr, nullptr, {"Game::OnAfterSwitchScene"}, "Game"},
        {"scene switch that enters a state asking for another", Switch::Scene, "Menu", "Ending",
         {"Game::OnStop", "Game::OnExit", "Menu::OnEnter", "Menu::OnStop", "Menu::OnExit", "Ending::OnEnter",
          "Ending::OnStart", "Ending::OnAfterSwitchScene"},
         "Ending"},
        {"tick switch, then a scene switch: started twice", Switch::TickThenScene, "Menu", nullptr,
         {"Game::OnStop", "Game::OnExit", "Menu::OnEnter", "Menu::OnStart", "Menu::Update", "Menu::ProcessInput",
          "Menu::OnStart", "Menu::OnAfterSwitchScene"},
         "Menu"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestDelegate delegate;
        auto* game = new ChainingSpyState("Game", kGameSpy);
        auto* menu = new ChainingSpyState("Menu", kMenuSpy);
        auto* ending = new ChainingSpyState("Ending", kEndingSpy);
        for (ChainingSpyState* state : {game, menu, ending})
        {
            state->delegate = &delegate;
            delegate.AppendGameState(state);
        }
        menu->requestOnEnter = c.menuRequestsOnEnter;
        // In the game, started by a scene start.
        delegate.SetCurrentState(game);
        delegate.StartStateAfterSceneStart();
        // Drops the calls made by the setup, which the expected lists leave out.
        ClearGameSystemCalls();
        LogCapture log;

        if (c.requested != nullptr)
            delegate.RequestState(c.requested);
        if (c.how != Switch::Scene)
            delegate.OnTick();
        if (c.how != Switch::Tick)
        {
            // The pending state has to be applied before the start, so that the start reaches the
            // new state and not the one being left.
            delegate.ApplyPendingStateDuringSceneSwitch();
            delegate.StartStateAfterSceneStart();
        }

        EXPECT_EQ(StateCalls(), c.expected);
        // Each state entered is named by a diagnostic line of its own.
        std::vector<std::string> entered;
        for (const std::string& call : c.expected)
        {
            // The suffix has nine characters: "Menu::OnEnter" has 13, which leaves "Menu".
            // "Game::OnReenter" does not match, so a re-entry expects no line.
            if (call.size() > 9 && call.compare(call.size() - 9, 9, "::OnEnter") == 0)
                entered.push_back(call.substr(0, call.size() - 9));
        }
        std::vector<std::string> named;
        for (const LogCapture::Line& line : log.Snapshot())
        {
            if (line.severity == 0 && (line.text == "Game" || line.text == "Menu" || line.text == "Ending"))
                named.push_back(line.text);
        }
        EXPECT_EQ(named, entered);
        // Stops here on null, as the next line dereferences the state.
        ASSERT_NE(delegate.GetCurrentState(), nullptr);
        EXPECT_TRUE(delegate.GetCurrentState()->GetName().Equals(c.finalState));
        EXPECT_EQ(delegate.GetPendingState(), nullptr);
        ClearGameSystemCalls();
    }
}

TEST(StateSwitchOrder, StatesThatKeepAskingForOneAnotherStopAfterABoundedNumberOfSwitches)
{
    for (const bool inTheTick : {true, false})
    {
        SCOPED_TRACE(inTheTick ? "tick" : "scene switch");
        TestDelegate delegate;
        auto* menu = new ChainingSpyState("Menu", kMenuSpy);
        auto* ending = new ChainingSpyState("Ending", kEndingSpy);
        // No state is current at first, so the first entry already counts towards the limit.
        menu->delegate = ending->delegate = &delegate;
        menu->requestOnEnter = "Ending";
        ending->requestOnEnter = "Menu";
        delegate.AppendGameState(menu);
        delegate.AppendGameState(ending);
        LogCapture log;
        delegate.RequestState("Menu");
        if (inTheTick)
            delegate.OnTick();
        else
            delegate.ApplyPendingStateDuringSceneSwitch();
        // The request left over when the limit is reached is dropped, not kept for the next tick.
        EXPECT_EQ(delegate.GetPendingState(), nullptr);
        EXPECT_NE(delegate.GetCurrentState(), nullptr);
        EXPECT_EQ(log.Count("Game states kept asking for one another"), 1);
        int entries = 0;
        // Each comparison adds 1 for an entry into either state and 0 for other calls.
        for (const std::string& call : StateCalls())
            entries += call == "Menu::OnEnter" || call == "Ending::OnEnter";
        EXPECT_EQ(entries, DravonGameDelegate::kMaxStateSwitchesPerApply);
        ClearGameSystemCalls();
    }
}
