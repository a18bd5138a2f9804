#pragma once
#include "core/names/NameString.h"

// The campaign state of the running game.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonGlobalState
{
public:
    // Empties the campaign state.
    void Clear();

    // The scene that holds the shelter's entity "Home". Kept as it is
    // (Clear leaves it).
    void SetHomeSceneName(const char* sceneName) { m_homeSceneName = NameString(sceneName); }
    const NameString& GetHomeSceneName() const { return m_homeSceneName; }

private:
    NameString m_homeSceneName;
};

// The game's one campaign state, built before main and destroyed at exit.
DravonGlobalState& GetDravonGlobalState();
