#pragma once
#include "core/weak/SafePointer.h"
#include "game/ui/DravonUIPhotoTint.h"

class ColorEnvelopeEntity;

// The end screens' photo filter: a photo tint made from the graphics
// configuration's "PhotoEffectEndLogEnvelope", whose colour the screen's
// "PHOTO_FILTER" element takes every tick. The screen owns the entity: it
// makes a new one on each Bind and destroys it with itself.
//
// Main thread only.
namespace endscreenfilter
{
// Destroys the entity `entity` holds and holds a new one, or none when the
// configuration names no colour-envelope template.
void Recreate(SafePointer<ColorEnvelopeEntity>& entity);
using phototint::Destroy;
using phototint::Follow;
} // namespace endscreenfilter
