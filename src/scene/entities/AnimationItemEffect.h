#pragma once

// What a mesh entity asks of a special-effect entity spawned as one of its
// animation items when an animation stops the item: to end by itself once
// its elements have played out. The effects library's entity implements it;
// the mesh reaches it from a child of kind ENTITY_SFX. Main thread only.
class AnimationItemEffect
{
public:
    // With `deleteAtStop` the entity deletes itself when it has stopped.
    virtual void SetDeleteAtStop(bool deleteAtStop) = 0;
    // Ends the looping of the element named `element`; null: every element.
    virtual void BreakLoop(const char* element) = 0;

protected:
    ~AnimationItemEffect() = default;
};
