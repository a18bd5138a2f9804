/*
 * Forwards to phototint::Recreate with the envelope name read from the graphics configuration at
 * each call.
 */
#include "game/ui/menus/DravonUIEndScreenPhotoFilter.h"

#include "game/config/DravonGraphicsConfig.h"

namespace endscreenfilter
{
void Recreate(SafePointer<ColorEnvelopeEntity>& entity)
{
    phototint::Recreate(entity, GetDravonGraphicsConfig().m_photoEffectEndLogEnvelope.c_str());
}
} // namespace endscreenfilter
