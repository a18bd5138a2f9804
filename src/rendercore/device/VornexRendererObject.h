#pragma once
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// Base of objects that main-thread code creates but that hold device
// resources and are read by render tasks: mesh rendering data, shader
// objects, the render-side light and scene-parameter wrappers.
//
// Such an object must never be deleted while a render task written before its
// retirement may still read it, and its device resources must be released on
// the render thread. The owner therefore never deletes it: it calls Destroy
// and forgets it; the render thread later runs RenderThreadHook, after every
// task written before Destroy, which releases what the object holds and
// deletes it. Between the two the object still exists for those tasks.
//
// Reflected with a class record of its own ("VornexRendererObject", no
// properties) but never created by name or read from files.
class VornexRendererObject : public RTTIReflected<VornexRendererObject, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "VornexRendererObject";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<VornexRendererObject>& builder) { (void)builder; }

    VornexRendererObject() = default;
    ~VornexRendererObject() override = default;
    VornexRendererObject(const VornexRendererObject&) = delete;
    VornexRendererObject& operator=(const VornexRendererObject&) = delete;

    // Main thread: retires the object; the caller must forget it.
    //  - `renderTask`: the hook runs at this point of the render-task stream
    //    (render task 42), before every task written after it;
    //  - else through the resource queue once the render thread has run every
    //    task written before (cost 200, delete-when-done);
    //  - else with `wait`: the same through the queue, and Destroy returns
    //    once the object has been released and deleted.
    void Destroy(bool renderTask, bool wait);

    // Render thread: releases what the object holds and deletes it. The base
    // only deletes.
    virtual void RenderThreadHook();
    // Calling thread, at the start of Destroy, with Destroy's flags.
    virtual void PrepareForDeletion(bool renderTask, bool wait)
    {
        (void)renderTask;
        (void)wait;
    }
    // Called by the owner once the object's data is complete.
    virtual void MarkReady() { m_ready = true; }

    bool IsReady() const { return m_ready; }
    // Set by Destroy: the object must not be used for new work.
    bool IsDead() const { return m_dead; }

private:
    bool m_ready = false;
    bool m_dead = false;
};
