#pragma once
#include "core/names/NameString.h"
#include "game/content/DravonGameSetup.h"

// The campaign state of the running game.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonGlobalState
{
public:
    // Empties the campaign state and the running game's set-up.
    void Clear();

    // The scene that holds the shelter's entity "Home". Kept as it is
    // (Clear leaves it).
    void SetHomeSceneName(const char* sceneName) { m_homeSceneName = NameString(sceneName); }
    const NameString& GetHomeSceneName() const { return m_homeSceneName; }

    // The set-up of the running game.
    DravonGameSetup& GetGameSetup() { return m_gameSetup; }
    const DravonGameSetup& GetGameSetup() const { return m_gameSetup; }

private:
    NameString m_homeSceneName;
    DravonGameSetup m_gameSetup;
};

// The game's one campaign state, built before main and destroyed at exit.
DravonGlobalState& GetDravonGlobalState();
