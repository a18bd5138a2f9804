#pragma once

// The running shelter or location scene as the game sees it: one object per
// started scene, made by the delegate when a scene has started.
//
// Least stand-in until the game runs its scenes: the object holds nothing,
// and starting one only records "DravonScene::Create" in the game-system
// call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonScene
{
public:
    // Makes a new scene the running one; the previous running scene, if
    // any, is destroyed.
    static DravonScene& StartNew();
};

// The running scene, or null before the first StartNew.
DravonScene* GetRunningDravonScene();
