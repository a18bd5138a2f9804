#pragma once
#include "core/weak/SafePointer.h"

class ColorEnvelopeEntity;
class UIElement;

// The end screens' photo filter: a colour-envelope entity made from the
// graphics configuration's "PhotoEffectEndLogEnvelope", whose colour the
// screen's "PHOTO_FILTER" element takes every tick. The screen owns the
// entity: it makes a new one on each Bind and destroys it with itself.
//
// Main thread only.
namespace endscreenfilter
{
// Destroys the entity `entity` holds and holds a new one, or none when the
// configuration names no colour-envelope template.
void Recreate(SafePointer<ColorEnvelopeEntity>& entity);
// Destroys the entity `entity` holds, if any, and lets go of it.
void Destroy(SafePointer<ColorEnvelopeEntity>& entity);
// Gives `filter` (when not null) the entity's current colour, then moves
// the entity's envelope on by `dt` seconds; nothing without an entity.
void Follow(ColorEnvelopeEntity* entity, UIElement* filter, float dt);
} // namespace endscreenfilter
