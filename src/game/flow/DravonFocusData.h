#pragma once
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class Entity;

// The focused (selected) dweller, which the delegate holds.
//
// Least stand-in until the game has dwellers to select: each operation
// records its call in the game-system call log (GameSystemCallLog.h); it
// keeps only the weak pointer to the focused dweller.
//
// Main thread only.
class DravonFocusData
{
public:
    // Drops the focus unless it is forced.
    void ReleaseUnlessForced();
    // The per-tick update of the focus.
    void Update();

    // The focused dweller; null when none is (or it is gone).
    Entity* GetFocusedDweller() const;
    // Focuses `dweller` (null: none). The stand-in has no camera to move.
    void SetFocusedDweller(Entity* dweller, bool moveCamera);
    // Moves the focus `step` dwellers on to the next living one. The
    // stand-in knows no dwellers to move to, so the focus is dropped.
    void FocusNextDweller(i32 step);

private:
    SafePointer<Entity> m_focusedDweller;
};
