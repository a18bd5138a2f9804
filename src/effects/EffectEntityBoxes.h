#pragma once
#include "platform/Types.h"

class Entity;

// The editor boxes of the effect entities (particles, special effects): the
// unit box they stand for and, when `withReportedBounds`, the local bounds
// their rendering context last reported. White when the entity is drawn
// selected (draw flag 0x2), else in its template's wireframe colour. Nothing
// without a debug-draw queue. Main thread.
void DrawEffectEntityBoxes(const Entity& entity, u32 drawFlags, bool withReportedBounds);
