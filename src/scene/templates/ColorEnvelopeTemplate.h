#pragma once
#include "core/math/EnvelopeTyped.h"
#include "core/math/HDRColor.h"
#include "resources/templates/EntityTemplate.h"

// The template of colour envelope entities (kind ENTITY_COLOR_ENVELOPE): one keyed curve,
// "Envelope", which every entity made from it plays back at its own time.
// The curve multiplies each sampled key by its constant value (constant mode
// 1), which starts as HDRColor(255, 255, 255, 255, 1.0f). Main thread; the curve may be sampled from any
// thread while nobody edits it.
class ColorEnvelopeTemplate : public RTTIReflected<ColorEnvelopeTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "ColorEnvelopeTemplate";
    static void RegisterRTTI(RTTIClassBuilder<ColorEnvelopeTemplate>& builder);

    ColorEnvelopeTemplate();
    ~ColorEnvelopeTemplate() override = default;
    ColorEnvelopeTemplate(const ColorEnvelopeTemplate&) = delete;
    ColorEnvelopeTemplate& operator=(const ColorEnvelopeTemplate&) = delete;

    // The colour envelope template behind `entityTemplate`; null when it is none.
    static ColorEnvelopeTemplate* Of(EntityTemplate* entityTemplate);
    static const ColorEnvelopeTemplate* Of(const EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return "ColorEnvelopeTemplate"; }
    // A new ColorEnvelopeEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "ColorEnvelopeEntity"; }

    TEnvelope<HDRColor>& GetEnvelope() { return m_envelope; }
    const TEnvelope<HDRColor>& GetEnvelope() const { return m_envelope; }

private:
    TEnvelope<HDRColor> m_envelope;
};
