/*
 * Registers the colour envelope kind and its one reflected curve, then builds the entities that
 * play it. The constructor gives the curve its multiply mode and constant; the `Of` overloads turn
 * a general template pointer into this class after a run-time class check.
 */
#include "scene/templates/ColorEnvelopeTemplate.h"

#include "reflection/TemplateTypeTable.h"
#include "reflection/records/EnvelopeRecords.h"
#include "scene/ColorEnvelopeEntity.h"

#include <new>

static const RTTIRegistration<ColorEnvelopeTemplate> s_colorEnvelopeTemplateRegistration;
// ENTITY_NULL as parent: unlike ambient sounds, this kind derives from no other.
static const TemplateTypeRegistration s_colorEnvelopeTemplateType(ENTITY_COLOR_ENVELOPE, ENTITY_NULL,
                                                                  "ColorEnvelopeTemplate");

void ColorEnvelopeTemplate::RegisterRTTI(RTTIClassBuilder<ColorEnvelopeTemplate>& builder)
{
    // Extra data 1 is the editor's own marker for this curve.
    builder.AddCustom(
        new RTTIEnvelopeProperty<HDRColor>("Envelope", 0, nullptr, kEnvelopeColourKeysExtraData),
        &ColorEnvelopeTemplate::m_envelope);
}

ColorEnvelopeTemplate::ColorEnvelopeTemplate()
{
    SetTypeId(ENTITY_COLOR_ENVELOPE);
    m_envelope.SetConstantMode(kEnvelopeConstantMultiply);
    m_envelope.SetConstantValue(HDRColor(255, 255, 255, 255, 1.0f));
}

ColorEnvelopeTemplate* ColorEnvelopeTemplate::Of(EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<ColorEnvelopeTemplate*>(entityTemplate);
}

const ColorEnvelopeTemplate* ColorEnvelopeTemplate::Of(const EntityTemplate* entityTemplate)
{
    // The cast only lets both overloads share one check; nothing is written, and the result is
    // const again.
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

Entity* ColorEnvelopeTemplate::CreateEntity()
{
    return new (std::nothrow) ColorEnvelopeEntity();
}
