#pragma once
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"

class DravonGameInputController;
struct DravonInputTap;

// A way the game input controller reads the player's input: the standard
// mode, or the shelter item crafting, placement and upgrade modes. The
// current mode sees taps, keys and pad input before the controller; every
// bool answer means "consumed": true stops the controller's own handling.
// The base consumes nothing and does nothing on enter and exit.
//
// Main thread only.
class DravonInputMode : public SafePointerRoot
{
public:
    explicit DravonInputMode(DravonGameInputController& owner) : m_owner(owner) {}

    virtual void OnEnter() {}
    virtual void OnExit() {}
    // True in the standard mode only.
    virtual bool IsStandardMode() const { return false; }
    // Whether an item icon at squared distance `distanceSquared` is active
    // whatever the radii.
    virtual bool ForcesIconActive(float distanceSquared) const
    {
        (void)distanceSquared;
        return false;
    }
    virtual bool OnTapHeld(DravonInputTap&) { return false; }
    virtual bool OnTapBegin(DravonInputTap&, i32) { return false; }
    virtual bool OnTapEnd(DravonInputTap&) { return false; }
    virtual bool ProcessKeys() { return false; }
    virtual bool ProcessGamepad() { return false; }

    DravonGameInputController& GetOwner() const { return m_owner; }

private:
    DravonGameInputController& m_owner;
};
