/*
 * Plays a curve owned by the template through a cursor owned by the entity: Advance moves m_state,
 * GetValue samples at it and Reset rewinds it. Each of them looks the template up afresh, so no
 * pointer to the curve is kept between calls.
 */
#include "scene/VectorEnvelopeEntity.h"

#include "scene/templates/VectorEnvelopeTemplate.h"

static const RTTIRegistration<VectorEnvelopeEntity> s_vectorEnvelopeEntityRegistration;

void VectorEnvelopeEntity::RegisterRTTI(RTTIClassBuilder<VectorEnvelopeEntity>& builder)
{
    (void)builder;
}

const VectorEnvelopeTemplate* VectorEnvelopeEntity::GetEnvelopeTemplate() const
{
    return VectorEnvelopeTemplate::Of(GetTemplate());
}

void VectorEnvelopeEntity::OnTemplateModified(const char* propertyName)
{
    Entity::OnTemplateModified(propertyName);
    Reset();
}

bool VectorEnvelopeEntity::Advance(float dt)
{
    const VectorEnvelopeTemplate* envelopeTemplate = GetEnvelopeTemplate();
    if (envelopeTemplate == nullptr)
        return true;
    return envelopeTemplate->GetEnvelope().AdvanceTime(m_state, dt);
}

void VectorEnvelopeEntity::Reset()
{
    if (const VectorEnvelopeTemplate* envelopeTemplate = GetEnvelopeTemplate())
        envelopeTemplate->GetEnvelope().Rewind(m_state);
}

void VectorEnvelopeEntity::GetValue(Vector& out) const
{
    // Zeroed first, since without an envelope template nothing below writes to the result.
    out = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    if (const VectorEnvelopeTemplate* envelopeTemplate = GetEnvelopeTemplate())
        envelopeTemplate->GetEnvelope().Sample(m_state, out);
}
