/*
 * Registers the vector envelope template, exposes its curve as the "Envelope" property and creates
 * the entities that play it. The constructor gives the curve a neutral multiplier.
 */
#include "scene/templates/VectorEnvelopeTemplate.h"

#include "reflection/TemplateTypeTable.h"
#include "reflection/records/EnvelopeRecords.h"
#include "scene/VectorEnvelopeEntity.h"

#include <new>

static const RTTIRegistration<VectorEnvelopeTemplate> s_vectorEnvelopeTemplateRegistration;
static const TemplateTypeRegistration s_vectorEnvelopeTemplateType(ENTITY_VECTOR_ENVELOPE, ENTITY_NULL,
                                                                   "VectorEnvelopeTemplate");

void VectorEnvelopeTemplate::RegisterRTTI(RTTIClassBuilder<VectorEnvelopeTemplate>& builder)
{
    // Envelopes need their own property object, which is allocated here and handed to the builder
    // together with the member it describes.
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Envelope", 0, nullptr),
                      &VectorEnvelopeTemplate::m_envelope);
}

VectorEnvelopeTemplate::VectorEnvelopeTemplate()
{
    SetTypeId(ENTITY_VECTOR_ENVELOPE);
    // Multiplying by ones leaves keys as they are: (2, 3, 4, 1) is sampled unchanged. A zero
    // component would blank that channel.
    m_envelope.SetConstantMode(kEnvelopeConstantMultiply);
    m_envelope.SetConstantValue(Vector(1.0f, 1.0f, 1.0f, 1.0f));
}

VectorEnvelopeTemplate* VectorEnvelopeTemplate::Of(EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<VectorEnvelopeTemplate*>(entityTemplate);
}

const VectorEnvelopeTemplate* VectorEnvelopeTemplate::Of(const EntityTemplate* entityTemplate)
{
    // Casting const away is harmless here, as the other overload just inspects the class and the
    // result becomes const again.
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

Entity* VectorEnvelopeTemplate::CreateEntity()
{
    // Null when the allocation fails.
    return new (std::nothrow) VectorEnvelopeEntity();
}
