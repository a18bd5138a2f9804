#pragma once
#include "core/weak/SafePointer.h"
#include "scene/animation/AnimationCallbackObject.h"

class VCDravonItemAction;

// What an item action's script hands to an animation it plays, to hear when
// the animation finishes: the action's hook "OnAnimationFinishing" runs
// then (while the action lives), and the object leaves the action's pending
// callbacks and deletes itself. An action that dies deletes its pending
// callbacks; a callback whose action is gone only deletes itself.
// Scripts may keep the object after it is gone: its script value is released
// when it dies, so a kept value fails instead of reaching freed memory.
//
// Main thread only.
class DravonItemActionAnimationCallbackObject : public AnimationCallbackObject
{
public:
    // The script class scripts hold it under.
    static constexpr const char* kScriptClassName = "DravonItemActionAnimationCallbackObject";

    // A callback of `action`, joined to its pending callbacks; null for a
    // null action.
    static DravonItemActionAnimationCallbackObject* Create(VCDravonItemAction* action);
    // Leaves the action's pending callbacks (while the action lives) and
    // releases its script value.
    ~DravonItemActionAnimationCallbackObject() override;
    DravonItemActionAnimationCallbackObject(const DravonItemActionAnimationCallbackObject&) = delete;
    DravonItemActionAnimationCallbackObject& operator=(const DravonItemActionAnimationCallbackObject&) = delete;

    // The action's "OnAnimationFinishing", then deletes this object.
    void OnAnimationFinishing(i32 id, bool reachedEnd) override;

    VCDravonItemAction* GetAction() const;

private:
    explicit DravonItemActionAnimationCallbackObject(VCDravonItemAction* action);

    SafePointer<VCDravonItemAction> m_action;
};
