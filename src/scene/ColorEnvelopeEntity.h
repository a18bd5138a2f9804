#pragma once
#include "core/math/Envelope.h"
#include "core/math/Vector.h"
#include "scene/entities/Entity.h"

class ColorEnvelopeTemplate;

// Plays back its template's colour envelope (kind ENTITY_COLOR_ENVELOPE): the
// template holds the keys and loops, the entity only its own playback
// position, which changes through Advance, Reset and edits of the template
// (which rewind it); nothing advances it per frame. Scripts drive it, for
// instance to tint a light over time. Main thread.
class ColorEnvelopeEntity : public RTTIReflected<ColorEnvelopeEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "ColorEnvelopeEntity";
    static void RegisterRTTI(RTTIClassBuilder<ColorEnvelopeEntity>& builder);

    ColorEnvelopeEntity() = default;
    ~ColorEnvelopeEntity() override = default;
    ColorEnvelopeEntity(const ColorEnvelopeEntity&) = delete;
    ColorEnvelopeEntity& operator=(const ColorEnvelopeEntity&) = delete;

    // The base behaviour, then the playback rewinds on the edited curve.
    void OnTemplateModified(const char* propertyName) override;

    // Moves the playback on by `dt` seconds; true once it has run past the
    // last key outside a loop (and always without a colour envelope
    // template).
    bool Advance(float dt);
    // Back to the start of the curve.
    void Reset();
    // The colour at the playback position, in linear space; opaque white
    // without a colour envelope template.
    void GetLinearColor(Vector& out) const;

    const EnvelopeState& GetPlaybackState() const { return m_state; }

    // A new entity of the template `templateName` in the running scene, or
    // null when the name is empty or unknown, or when the template is not
    // of the colour-envelope kind (the entity it made is destroyed again).
    static ColorEnvelopeEntity* CreateInGame(const char* templateName);

private:
    const ColorEnvelopeTemplate* GetEnvelopeTemplate() const;

    EnvelopeState m_state;
};
