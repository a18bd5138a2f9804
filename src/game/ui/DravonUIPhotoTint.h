#pragma once
#include "core/weak/SafePointer.h"

class ColorEnvelopeEntity;
class UIElement;

// A photo tint: a colour-envelope entity whose colour a screen's filter
// element takes every tick. The screen that holds the entity owns it.
//
// Main thread only.
namespace phototint
{
// Destroys the entity `tint` holds and holds a new one of the colour-envelope
// template `templateName`, or none when it names no such template.
void Recreate(SafePointer<ColorEnvelopeEntity>& tint, const char* templateName);
// Destroys the entity `tint` holds, if any, and lets go of it.
void Destroy(SafePointer<ColorEnvelopeEntity>& tint);
// Gives `filter` (when not null) the entity's current colour, then moves
// the entity's envelope on by `dt` seconds; nothing without an entity.
void Follow(ColorEnvelopeEntity* tint, UIElement* filter, float dt);
} // namespace phototint
