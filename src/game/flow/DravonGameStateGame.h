#pragma once
#include "core/weak/SafePointer.h"
#include "game/flow/DravonGameStateBase.h"

class DravonGameSetup;
class DravonUIScreenInGame;

// The top-level state "Game": a run in the shelter or at a scavenging
// location.
//
// Least state until the run's flow exists: each tick it updates the running
// scene (DravonScene), and PrepareRun records
// "DravonGameStateGame::PrepareRun" in the game-system call log
// (GameSystemCallLog.h) and, for a new game, starts the campaign with its
// radio channels (nothing else of the run is readied yet).
//
// Its panel screen is the base's (made on entering, released on leaving).
// The in-game HUD screen lives from entering the state to leaving it (so
// that the entities a scene sets up find it); while a scene runs it is kept
// on the game's screen stack, below the screens others put there (menus
// draw and take input over the HUD).
class DravonGameStateGame : public DravonGameStateBase
{
public:
    // The opening diary entry of a run that does not start at a location.
    static constexpr const char* kIntroTitleKey = "DailyLog/IntroTitle";
    static constexpr const char* kIntroMessageKey = "DailyLog/IntroMessage";
    static constexpr i32 kIntroEntryValue = 1;
    static constexpr u32 kIntroEntryFlags = 2;

    explicit DravonGameStateGame(const char* name) : DravonGameStateBase(name) {}
    ~DravonGameStateGame() override;

    bool IsGameState() const override { return true; }
    void OnEnter() override;
    void OnExit() override;
    // The running scene's frame (UpdateScene), when a scene runs, after putting the
    // HUD screen back on the screen stack if a script replaced the stack.
    void Update() override;
    DravonUIScreenInGame* GetInGameScreen() const override;

    // Readies the game systems for a run: a new game (`firstStart`) starts
    // the campaign (StartCampaign, then its radio channels) with the given
    // set-up, copied into the campaign state, or without one a set-up
    // of a random scenario of the player's tier (SetUpNewGame with no name,
    // which logs the "INITIAL SETUP" block); or the saved game, which keeps
    // the campaign state's set-up.
    void PrepareRun(bool newGame, DravonGameSetup* setup);

private:
    void ReleaseInGameScreen();
    // Puts the HUD screen at the bottom of the game's screen stack unless the
    // stack holds it already.
    void ShowInGameScreen();

    SafePointer<DravonUIScreenInGame> m_inGameScreen;
};
