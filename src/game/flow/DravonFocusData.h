#pragma once
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class Entity;

// The focused (selected) dweller, which the delegate holds.
//
// Least stand-in until the game has its focus rules: each operation records
// its call in the game-system call log (GameSystemCallLog.h); it keeps only
// the weak pointer to the focused dweller and does not tell the entities or
// the camera.
//
// Main thread only.
class DravonFocusData
{
public:
    // Drops the focus unless it is forced (GetValidFocusedDweller).
    void ReleaseUnlessForced();
    // The per-tick update of the focus.
    void Update();

    // The focused dweller; null when none is (or it is gone).
    Entity* GetFocusedDweller() const;
    // Focuses `dweller` (null: none). The stand-in has no camera to move.
    void SetFocusedDweller(Entity* dweller, bool moveCamera);
    // Moves the focus `step` places on (backwards for a negative step) in
    // the running scene's dweller list, to the first living dweller from
    // there, wrapping round; the first living one when nobody or somebody
    // off the list was focused; none when no dweller lives.
    void FocusNextDweller(i32 step);

    // ---- Forced selection ----

    // The focused dweller when it carries "ForceSelection" and is not dead;
    // otherwise the focus is dropped and the answer is null.
    Entity* GetValidFocusedDweller();

private:
    SafePointer<Entity> m_focusedDweller;
};
