#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

struct RenderingTexture;

// Values of a light's kind: the light template's "Light type".
enum RendererLightKind : u32
{
    kLightKindPoint = 0,
    kLightKindSpot = 1,
    kLightKindTube = 2,
    kLightKindDirectionalAmbient = 3,
};

// Values of a directional ambient light's two-sided mode.
enum RendererLightTwoSidedMode : u8
{
    kLightTwoSidedSingle = 0,
    kLightTwoSidedDouble = 1,
    kLightTwoSidedGooch = 2,
};

// One dynamic light as the render side describes it: its transform, colours,
// precomputed falloff and cone terms (so that shaders need one multiply-add
// each), mask texture and kind. Directional ambient lights are chained into
// the renderer-wide ambient light list instead of lighting geometry directly;
// they are drawn into the ambient cube.
//
// Render thread only: light entities reach their record through deferred
// calls (RendererLightWrapper), effect elements own theirs on the render
// thread.
struct RendererLightData
{
    explicit RendererLightData(u32 kind);
    // Releases the mask reference, leaves the ambient list and the
    // renderer's scene light list.
    ~RendererLightData();
    RendererLightData(const RendererLightData&) = delete;
    RendererLightData& operator=(const RendererLightData&) = delete;

    // Stores the transform, updates the falloff terms, counts a change of
    // the ambient list when the light is in it, and recomputes whether the
    // transform mirrors.
    void SetTransform(const Matrix& matrix);
    // Kind 0 with these values (mask rotation and scale stored as given);
    // the mask reference is replaced, the falloff terms follow and the light
    // leaves the ambient list.
    void SetPointLight(const Vector& colour, float specularMultiplier, float startFalloff, float endFalloff,
                       RenderingTexture* mask, const Vector& maskRotation, const Vector& maskScale);
    // As SetPointLight with kind 1, the cone half-angle (degrees) and the
    // fraction of the cone that fades.
    void SetSpotLight(const Vector& colour, float specularMultiplier, float startFalloff, float endFalloff,
                      float spotWidth, float spotSoftness, RenderingTexture* mask, const Vector& maskRotation,
                      const Vector& maskScale);
    // Recomputes the falloff terms from the transform's scale and the
    // radii, and for spot lights the cone terms. The inner radius stays
    // 0.01 inside the outer one, so the terms stay finite.
    void UpdateFalloff();
    // Mirrored: a spot or tube light whose transform has a negative
    // determinant. Every change of the transform or the kind calls it, so
    // the flag holds whichever of the two arrives first.
    void UpdateMirrored();
    // Holds exactly one reference on `mask` (null: none) in place of the
    // one held before. The new reference is taken before the old one goes,
    // so setting the held texture again never frees it.
    void SetMaskTexture(RenderingTexture* mask);

    // Joining counts a change of the list when the light was not in it;
    // leaving counts one when it was.
    void JoinAmbientList();
    void LeaveAmbientList();

    Matrix transform = Matrix::ONE;
    Vector colour{1.0f, 1.0f, 1.0f, 1.0f};
    Vector secondaryColour{0.0f, 0.0f, 0.0f, 0.0f};
    Vector sideColour{0.0f, 0.0f, 0.0f, 0.0f};
    float falloffTerms[2] = {0.0f, 0.0f};
    float coneTerms[2] = {0.0f, 0.0f};
    Vector maskRotation{0.0f, 0.0f, 0.0f, 0.0f};
    Vector maskScale{1.0f, 1.0f, 1.0f, 1.0f};
    float specularMultiplier = 1.0f;
    float startFalloff = 0.0f;
    float endFalloff = 0.0f;
    float spotWidth = 0.0f;
    float spotSoftness = 0.0f;
    float tubeLength = 0.0f;
    u32 kind = kLightKindPoint;
    RenderingTexture* maskTexture = nullptr;
    RendererLightData* previous = nullptr;
    RendererLightData* next = nullptr;
    float wrapAroundFactor = 0.0f;
    u32 exclusionMask = 0;
    u8 twoSidedMode = kLightTwoSidedSingle;
    bool inAmbientList = false;
    bool mirrored = false;
};

// The renderer-wide list of directional ambient lights, in joining order,
// and its change counter, which rises whenever a member joins, leaves or
// changes. The ambient cube is rebuilt when the counter moves. Render thread.
struct RendererAmbientLightList
{
    RendererLightData* head = nullptr;
    RendererLightData* tail = nullptr;
    u32 changeCounter = 0;
};
RendererAmbientLightList& GetAmbientLightList();
