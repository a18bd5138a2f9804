#pragma once
#include "core/math/Vector.h"
#include "reflection/RTTIRegistration.h"

// The settings of a mesh's blob shadow: one textured quad for the body and
// one for each of up to two heads, drawn by the renderer under the entity.
// A mesh template embeds one ("FakeShadow") and fills in the heads' bind-pose
// positions and palette indices from its skeleton (the head bones are the
// template's "HeadA bone" and "HeadB bone"). The renderer keeps a pointer to
// it while it draws, so it lives as long as its template.
//
// The computed head members are valid only while the definition is enabled;
// when disabled they keep their last values.
class MeshFakeShadowDefinition : public RTTIReflected<MeshFakeShadowDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "MeshFakeShadowDefinition";
    static void RegisterRTTI(RTTIClassBuilder<MeshFakeShadowDefinition>& builder);

    // Head `head` (0: A, 1: B) back to no bone: palette index -1, position
    // (0, 0, 0, 0).
    void ResetHead(i32 head);

    // Texture rectangle of each quad.
    Vector m_bodyMapping{0.0f, 0.0f, 0.0f, 0.0f};
    // Quad size (x, y) and offset (z, w).
    Vector m_bodyScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    float m_bodyPivotY = 2.0f;
    // How far the shadow may be pushed away from its anchor.
    float m_bodyMaxShadowOffset = 10.0f;
    Vector m_headAMapping{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_headBMapping{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_headAScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    Vector m_headBScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    // Computed from the skeleton, not serialised: model-space bind
    // positions of the head bones.
    Vector m_headAPosition{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_headBPosition{0.0f, 0.0f, 0.0f, 0.0f};
    float m_headAMaxShadowOffset = 10.0f;
    float m_headBMaxShadowOffset = 10.0f;
    // Computed, not serialised: the head bones' skinning palette entries,
    // negative when none.
    i32 m_headAPaletteIndex = -1;
    i32 m_headBPaletteIndex = -1;
    bool m_enabled = false;
    u8 m_spare = 0;
};
