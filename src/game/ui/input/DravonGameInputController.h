#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/ui/input/DravonInputController.h"
#include "game/ui/input/DravonInputMode.h"
#include "game/ui/input/DravonInputServices.h"

#include <memory>

class DravonGameEntity;
struct DravonCraftRequest;

// What every in-game input controller shares: the input modes with their
// deferred switch, the camera that follows the focused dweller, the order
// to walk to a point, and the states of the item context icons around the
// focused dweller and the cursor. The state makes the concrete controller
// that fits the player's input mode (touch, mouse or gamepad).
//
// Main thread only.
class DravonGameInputController : public DravonInputController
{
public:
    // The class name every game controller answers with.
    static constexpr const char* kClassName = "DravonGameInputController";

    // Mode slots: standard, crafting, placement, upgrade and an empty one
    // (Init fills the first four); a switch to an empty slot is refused.
    static constexpr i32 kModeStandard = 0;
    static constexpr i32 kModeCrafting = 1;
    static constexpr i32 kModePlacement = 2;
    static constexpr i32 kModeUpgrade = 3;
    static constexpr i32 kModeSlotCount = 5;

    // Orders to the same dweller this close together (gameplay seconds)
    // make the second a run.
    static constexpr double kRunOrderSeconds = 0.5;
    // Height of a context point above the focused dweller's feet.
    static constexpr float kDwellerContextPointLift = 0.5f;
    // The camera's follow rules.
    static constexpr float kRecenterHoldSeconds = 0.5f;
    static constexpr float kLookStickDeadZoneSquared = 0.1f;
    static constexpr float kLookStickStep = 0.1f;
    static constexpr float kLookDriftDistance = 2.0f;
    static constexpr float kLookDriftRate = 2.0f;
    static constexpr float kLookSmoothRate = 6.0f;

    // A point around which item icons show: icons nearer than the inactive
    // radius are active, nearer than the invisible radius inactive.
    struct ContextPoint
    {
        Vector position;
        float inactiveRadius = 0.0f;
        float invisibleRadius = 0.0f;
    };

    DravonGameInputController();
    ~DravonGameInputController() override;

    const char* GetClassName() const override { return kClassName; }
    void Shutdown() override;
    // Builds the modes (current: standard; no switch pending), puts the
    // recorded cursor in the middle of the window (a cursor at the corner
    // would scroll the camera before the pointer ever moved) and resets the
    // camera's offsets and timers.
    void Init() override;
    // Leaves any mode for the standard one; clears a pending switch.
    void ResetInputMode() override;
    // Every tick: a pending mode switch, then the item icons around the
    // focused dweller and what the controller adds (the cursor).
    void UpdateInput() override;
    // Both look offsets and the moved distance 0; the focused dweller's
    // position remembered.
    void OnFocusChanged() override;
    // Holds the follow for 0.5 s and centres on the focused dweller.
    void RecenterCamera() override;

    // Records a switch to `mode`; it happens at the next UpdateInput (the
    // last request of a tick counts).
    void RequestInputMode(i32 mode, i32 parameter);
    // ---- Shelter item modes ----
    // The crafting (placement) mode takes the order (its Setup), then
    // becomes the current mode at once: the old mode's OnExit, the new
    // one's OnEnter. Already in that mode, only the Setup runs. Nothing
    // while the slot is empty.
    void EnterCraftingMode(const DravonCraftRequest& request);
    void EnterPlacementMode(const DravonCraftRequest& request);
    // ---- End of shelter item modes ----

    // Orders the focused dweller to walk (or run) to `point`. The order
    // runs when `run` is set or when the same dweller got an order no more
    // than 0.5 s of gameplay time before.
    void OrderDwellerToGo(const Vector& point, float unused, bool run);
    // Sets every item icon's state from the context points: while
    // scavenging or in the gamepad input mode, by the squared horizontal
    // distance to each point (1 active, 2 inactive, 3 hidden; the smallest
    // over the points); otherwise 1. OnItemIconsChanged when any changed.
    void UpdateItemIcons(const Dynarray<ContextPoint>& points);

    i32 GetCurrentModeIndex() const { return m_currentMode; }
    DravonInputMode* GetCurrentMode() const;
    DravonInputMode* GetMode(i32 index) const;
    // Test seam: puts `mode` (owned) in slot `index` (1 to 4).
    void SetModeSlot(i32 index, std::unique_ptr<DravonInputMode> mode);
    bool IsModeSwitchPending() const { return m_switchPending; }
    const Vector& GetSmoothedLookOffset() const { return m_smoothedLook; }
    const Vector& GetTargetLookOffset() const { return m_targetLook; }
    float GetMovedDistance() const { return m_movedDistance; }
    float GetCameraHoldTimer() const { return m_holdTimer; }
    const Dynarray<DravonRoutePoint>& GetPathPreview() const { return m_pathPreview; }

    // The camera follow: see the class comment of each controller.
    virtual void UpdateCamera();
    // 0 no follow, 1 follow, 2 forced follow.
    virtual i32 GetCameraFollowMode() const { return 0; }

protected:
    virtual void OnItemIconsChanged() {}
    virtual void AddContextPoints(Dynarray<ContextPoint>& points) { (void)points; }
    static DravonGameEntity* GetFocusedDweller();
    Dynarray<DravonRoutePoint>& PathPreview() { return m_pathPreview; }

private:
    void SwitchToMode(i32 mode);
    void EnterShelterItemMode(i32 mode, const DravonCraftRequest& request);
    void ResetCamera();

    SafePointer<DravonGameEntity> m_lastOrdered;
    Vector m_lastOrderTarget;
    double m_lastOrderTime = 0.0;
    i32 m_currentMode = kModeStandard;
    std::unique_ptr<DravonInputMode> m_modes[kModeSlotCount];
    Dynarray<DravonRoutePoint> m_pathPreview;
    i32 m_pendingMode = kModeStandard;
    i32 m_pendingParameter = 0;
    bool m_switchPending = false;
    Vector m_smoothedLook;
    Vector m_targetLook;
    Vector m_lastDwellerPosition;
    float m_movedDistance = 0.0f;
    float m_holdTimer = 0.0f;
    // The dweller focused at the last tick: a change calls OnFocusChanged.
    SafePointer<DravonGameEntity> m_seenFocus;
    // Reused every tick.
    Dynarray<ContextPoint> m_contextPoints;
};
