#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"

// What a UI element that follows a world object reads of that object. The
// scene's entities implement it beside their weak-pointer root; a tracking
// record holds the root weakly and cross-casts to this interface only while
// the object lives. Main thread only.
class UITrackedEntity
{
public:
    // The object's world position (w = 1).
    virtual Vector GetTrackingWorldPosition() const = 0;
    // The object's world matrix (row vectors: local points go through it).
    virtual const Matrix& GetTrackingWorldMatrix() const = 0;
    // The largest y of the object's local bounding box: health bars stand
    // on top of it.
    virtual float GetTrackingLocalTop() const = 0;
    // Whether the object is hidden (ENTITYFLAG_HIDDEN).
    virtual bool IsHiddenForTracking() const = 0;

protected:
    UITrackedEntity() = default;
    UITrackedEntity(const UITrackedEntity&) = default;
    UITrackedEntity& operator=(const UITrackedEntity&) = default;
    // Objects are destroyed through their own class, never through this
    // interface.
    virtual ~UITrackedEntity() = default;
};
