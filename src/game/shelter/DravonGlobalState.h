#pragma once
#include "core/names/NameString.h"
#include "game/content/DravonGameSetup.h"
#include "game/items/DravonInventoryContainer.h"

// The campaign state of the running game.
//
// Least stand-in until the game runs this system: it keeps the game's
// set-up and the shelter's global inventory; each other operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonGlobalState
{
public:
    // Empties the campaign state (the global inventory too) and the running
    // game's set-up.
    void Clear();

    // The shelter's own stock: what the dwellers use while they are at home.
    DravonInventoryContainer& GetGlobalInventory() { return m_globalInventory; }
    const DravonInventoryContainer& GetGlobalInventory() const { return m_globalInventory; }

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
    DravonInventoryContainer m_globalInventory;
};

// The game's one campaign state, built before main and destroyed at exit.
DravonGlobalState& GetDravonGlobalState();
