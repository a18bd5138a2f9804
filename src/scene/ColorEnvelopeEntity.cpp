#include "scene/ColorEnvelopeEntity.h"

#include "scene/templates/ColorEnvelopeTemplate.h"

static const RTTIRegistration<ColorEnvelopeEntity> s_colorEnvelopeEntityRegistration;

void ColorEnvelopeEntity::RegisterRTTI(RTTIClassBuilder<ColorEnvelopeEntity>& builder)
{
    (void)builder;
}

const ColorEnvelopeTemplate* ColorEnvelopeEntity::GetEnvelopeTemplate() const
{
    return ColorEnvelopeTemplate::Of(GetTemplate());
}

void ColorEnvelopeEntity::OnTemplateModified(const char* propertyName)
{
    Entity::OnTemplateModified(propertyName);
    Reset();
}

bool ColorEnvelopeEntity::Advance(float dt)
{
    const ColorEnvelopeTemplate* envelopeTemplate = GetEnvelopeTemplate();
    if (envelopeTemplate == nullptr)
        return true;
    return envelopeTemplate->GetEnvelope().AdvanceTime(m_state, dt);
}

void ColorEnvelopeEntity::Reset()
{
    if (const ColorEnvelopeTemplate* envelopeTemplate = GetEnvelopeTemplate())
        envelopeTemplate->GetEnvelope().Rewind(m_state);
}

void ColorEnvelopeEntity::GetLinearColor(Vector& out) const
{
    HDRColor colour;
    if (const ColorEnvelopeTemplate* envelopeTemplate = GetEnvelopeTemplate())
        envelopeTemplate->GetEnvelope().Sample(m_state, colour);
    colour.ToLinearVector(out);
}
