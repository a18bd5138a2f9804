/*
 * Registers the five keys this class adds to a custom character's record; the workshop flag and
 * item index are left out, so reading a payload does not change them.
 */
#include "game/content/DravonCustomContentDweller.h"

static const RTTIRegistration<DravonCustomContentDweller> s_customContentDwellerRegistration;

void DravonCustomContentDweller::RegisterRTTI(RTTIClassBuilder<DravonCustomContentDweller>& builder)
{
    builder.Add("Gender", &DravonCustomContentDweller::m_gender);
    builder.Add("PatternName", &DravonCustomContentDweller::m_patternName);
    builder.Add("TemplateName", &DravonCustomContentDweller::m_templateName);
    builder.Add("PortraitTextureData", &DravonCustomContentDweller::m_portraitTextureData);
    builder.Add("PortraitEyesClosedTextureData", &DravonCustomContentDweller::m_portraitEyesClosedTextureData);
}
