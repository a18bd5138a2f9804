#include "scene/ColorEnvelopeEntity.h"

#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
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

ColorEnvelopeEntity* ColorEnvelopeEntity::CreateInGame(const char* templateName)
{
    if (templateName == nullptr || templateName[0] == '\0')
        return nullptr;
    EntityManager& manager = GetEntityManager();
    Entity* created = manager.CreateEntityInGame(templateName, nullptr, Matrix::ONE, 0);
    if (created == nullptr)
        return nullptr;
    const EntityTemplate* entityTemplate = created->GetTemplate();
    auto* envelope = dynamic_cast<ColorEnvelopeEntity*>(created);
    if (envelope != nullptr && entityTemplate != nullptr &&
        IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(), ENTITY_COLOR_ENVELOPE))
    {
        return envelope;
    }
    manager.DestroyEntity(created);
    return nullptr;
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
