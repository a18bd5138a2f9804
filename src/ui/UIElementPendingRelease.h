#pragma once

#include "platform/Types.h"

class UIAction;
class UIElement;

// The render side of the pending-deletion hand-over, as the element's
// destruction needs it. An element that a delete action has reached is kept
// by the hand-over (pending, then published to the main thread, then taken)
// until the main thread has released it; a destruction asked for meanwhile
// must neither free memory the main thread may still read nor leave a
// dangling record behind.
namespace UIPendingRelease
{
// Render thread, at the destruction command of a pending element: true when
// the element must outlive the command because the main thread may still
// hold it from the hand-over; the hand-over then destroys it on the render
// thread once the main thread is done with it. False when it may be
// destroyed now (it has left every record of the hand-over).
bool DefersDestruction(UIElement* element);

// The element leaves every record of the hand-over (pending stack,
// published slot, deferred destructions). Render thread, or the main thread
// while the render thread is idle (after a waiting flush, or when none
// runs).
void Forget(UIElement* element);

// Main thread, at the UI's close once every tree is released: frees, on the
// render thread, the elements whose destruction waited for the main thread
// to finish with them and that it has finished with (normally done at the
// next frame's hand-over; the UI's close has no next frame), and the
// elements still pending deletion, which no next frame will hand over.
void DestroyFinished();

// Render thread. The hand-over's frame count: one more at every frame's
// hand-over; the walk stamps every element it visits with it.
u32 CurrentFrame();
// A delete action queued on an element (from then until it starts or is
// destroyed, the hand-over looks at it once per frame): one whose element
// lies outside every drawn tree is started there, since no walk would ever
// reach it.
void NoteQueuedDelete(UIAction* deleteAction);
void ForgetQueuedDelete(UIAction* deleteAction);
} // namespace UIPendingRelease
