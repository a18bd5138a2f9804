/*
 * Registers the blob shadow's editable settings with the reflection system through a static
 * object, and resets the computed data of a head.
 */
#include "scene/animation/MeshFakeShadowDefinition.h"

static const RTTIRegistration<MeshFakeShadowDefinition> s_meshFakeShadowDefinitionRegistration;

void MeshFakeShadowDefinition::RegisterRTTI(RTTIClassBuilder<MeshFakeShadowDefinition>& builder)
{
    using T = MeshFakeShadowDefinition;
    // The head positions and palette indices are left out on purpose of this list, since they are
    // computed from the skeleton.
    builder.Add("Enabled", &T::m_enabled);
    builder.Add("Body mapping", &T::m_bodyMapping);
    builder.Add("Body scale offset", &T::m_bodyScaleOffset);
    builder.Add("Body pivot Y", &T::m_bodyPivotY);
    builder.Add("Body max shadow offset", &T::m_bodyMaxShadowOffset);
    builder.Add("HeadA mapping", &T::m_headAMapping);
    builder.Add("HeadA scale offset", &T::m_headAScaleOffset);
    builder.Add("HeadA max shadow offset", &T::m_headAMaxShadowOffset);
    builder.Add("HeadB mapping", &T::m_headBMapping);
    builder.Add("HeadB scale offset", &T::m_headBScaleOffset);
    builder.Add("HeadB max shadow offset", &T::m_headBMaxShadowOffset);
}

void MeshFakeShadowDefinition::ResetHead(i32 head)
{
    // Any value other than 0 selects head B, so callers must pass just 0 or 1.
    Vector& position = head == 0 ? m_headAPosition : m_headBPosition;
    position = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    (head == 0 ? m_headAPaletteIndex : m_headBPaletteIndex) = -1;
}
