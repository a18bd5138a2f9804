#pragma once
#include "core/math/EnvelopeTyped.h"
#include "core/math/Vector.h"
#include "resources/templates/EntityTemplate.h"

// The template of vector envelope entities (kind ENTITY_VECTOR_ENVELOPE): one keyed curve,
// "Envelope", which every entity made from it plays back at its own time.
// The curve multiplies each sampled key by its constant value (constant mode
// 1), which starts as Vector(1.0f, 1.0f, 1.0f, 1.0f). Main thread; the curve may be sampled from any
// thread while nobody edits it.
class VectorEnvelopeTemplate : public RTTIReflected<VectorEnvelopeTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "VectorEnvelopeTemplate";
    static void RegisterRTTI(RTTIClassBuilder<VectorEnvelopeTemplate>& builder);

    VectorEnvelopeTemplate();
    ~VectorEnvelopeTemplate() override = default;
    VectorEnvelopeTemplate(const VectorEnvelopeTemplate&) = delete;
    VectorEnvelopeTemplate& operator=(const VectorEnvelopeTemplate&) = delete;

    // The vector envelope template behind `entityTemplate`; null when it is none.
    static VectorEnvelopeTemplate* Of(EntityTemplate* entityTemplate);
    static const VectorEnvelopeTemplate* Of(const EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return "VectorEnvelopeTemplate"; }
    // A new VectorEnvelopeEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "VectorEnvelopeEntity"; }

    TEnvelope<Vector>& GetEnvelope() { return m_envelope; }
    const TEnvelope<Vector>& GetEnvelope() const { return m_envelope; }

private:
    TEnvelope<Vector> m_envelope;
};
