#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"

class DravonGameEntity;

// The running shelter or location scene as the game sees it: one object per
// started scene, made by the delegate when a scene has started.
//
// Least stand-in until the game runs its scenes: starting one only records
// "DravonScene::Create" in the game-system call log (GameSystemCallLog.h);
// it holds only the dwellers handed to it with AddDweller, which stands for
// the scene's own building of its dweller list.
//
// Main thread only.
class DravonScene
{
public:
    // Makes a new scene the running one; the previous running scene, if
    // any, is destroyed.
    static DravonScene& StartNew();

    // The dweller whose character name is `characterName`, or null when no
    // dweller of the scene has that name.
    DravonGameEntity* GetDwellerByName(const NameString& characterName) const;
    // Adds `dweller` under `characterName` to the dweller list; the caller
    // keeps it alive while the scene runs.
    void AddDweller(const NameString& characterName, DravonGameEntity* dweller);

private:
    struct Dweller
    {
        NameString characterName;
        DravonGameEntity* entity = nullptr;
    };
    DynarraySafe<Dweller> m_dwellers;
};

// The running scene, or null before the first StartNew.
DravonScene* GetRunningDravonScene();
