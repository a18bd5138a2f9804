#pragma once
#include "core/math/Envelope.h"
#include "core/math/Vector.h"
#include "scene/entities/Entity.h"

class VectorEnvelopeTemplate;

// Plays back its template's vector envelope (kind ENTITY_VECTOR_ENVELOPE):
// the template holds the keys and loops, the entity only its own playback
// position, which edits of the template rewind. Scripts have no calls on it
// yet; engine code reads it. Main thread.
class VectorEnvelopeEntity : public RTTIReflected<VectorEnvelopeEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "VectorEnvelopeEntity";
    static void RegisterRTTI(RTTIClassBuilder<VectorEnvelopeEntity>& builder);

    VectorEnvelopeEntity() = default;
    ~VectorEnvelopeEntity() override = default;
    VectorEnvelopeEntity(const VectorEnvelopeEntity&) = delete;
    VectorEnvelopeEntity& operator=(const VectorEnvelopeEntity&) = delete;

    // The base behaviour, then the playback rewinds on the edited curve.
    void OnTemplateModified(const char* propertyName) override;

    // Moves the playback on by `dt` seconds; true once it has run past the
    // last key outside a loop (and always without a vector envelope
    // template).
    bool Advance(float dt);
    void Reset();
    // The value at the playback position; zero without a vector envelope
    // template.
    void GetValue(Vector& out) const;

    const EnvelopeState& GetPlaybackState() const { return m_state; }

private:
    const VectorEnvelopeTemplate* GetEnvelopeTemplate() const;

    EnvelopeState m_state;
};
