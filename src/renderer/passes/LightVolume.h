#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "renderer/passes/PipelineStateSets.h"
#include "renderer/passes/RendererCullKinds.h"

struct RendererLightData;

// The arithmetic of the light-volume pass: which built-in mesh bounds a
// light and where it stands, whether the camera's near plane reaches into it
// (and so which faces and depth test draw it), the colours and the mask
// projection the light shaders read. Pure values, no device: the pass and
// its tests share it.
//
// The volume meshes face inwards (a triangle is clockwise seen from inside),
// so culling clockwise triangles from outside keeps the near side, and
// culling counter-clockwise ones from inside keeps the far side.

// Colours reach the light target at a quarter, so that its 8-bit channels
// keep light up to four times white; the composition scales back.
inline constexpr float kLightColourScale = 0.25f;

// Luminance weights (Rec. 709) of every "with its luminance" in the pass.
float LightLuminance(const Vector& colour);

// A world-space direction in view space, normalised, w 0; zero for a zero
// direction.
Vector LightDirectionInView(const Vector& worldDirection, const Matrix& view);

// The variant of one light: the light shaders' variant bits (kLightVariant*),
// whether its mask is bound and projected, and the factor its colour takes
// (a mask that the low quality levels leave out dims the light instead).
struct LightVariantChoice
{
    u32 bits = 0;
    bool masked = false;
    float colourFactor = 1.0f;
};
LightVariantChoice ChooseLightVariant(bool hasMaskTexture, u32 qualityLevel);

// Where one light's volume is drawn and how.
struct LightVolume
{
    PipelineStateSets::Mesh mesh = PipelineStateSets::kMeshSphere;
    // The unit mesh to world space.
    Matrix world = Matrix::ONE;
    // The near plane reaches into the volume: drawn without depth test,
    // far faces only.
    bool inside = false;
    u32 cullKind = kRendererCullClockwise;
    // Tube lights: half the length of the lit segment in world units (the
    // tube minus its round ends), never negative; 0 for other kinds.
    float tubeHalfLength = 0.0f;
};

// Point (sphere), spot (cone) and tube (tube) lights; false for every other
// kind, which has no volume. `view` is the camera's view matrix, `nearZ` its
// near distance.
//
//   point: a sphere of radius r = length of the light's third axis x end
//          falloff at the light's position (the radius the falloff reaches);
//          inside when near >= view z of the centre - r.
//   spot:  the cone scaled by (range tan(angle), range tan(angle), range)
//          in the light's space, the angle (the spot width, degrees) kept
//          within 0.01 .. 89 so that the cone stays finite; inside when near
//          >= the smallest view z of the placed box (-1, -1, 0)..(1, 1, 1).
//   tube:  the tube scaled by (range, range, max(length / 2, range)) in the
//          light's space, so that the round ends of a tube shorter than its
//          width stay inside; inside as the spot with the box (-1, -1,
//          -1)..(1, 1, 1).
// The cull kind follows from `inside` and the light's mirrored flag.
bool ComputeLightVolume(const RendererLightData& light, const Matrix& view, float nearZ, LightVolume& out);

// Counter-clockwise (kind 3) when the camera is inside and the light's
// transform keeps the winding, or outside and it mirrors; clockwise (kind
// 2) otherwise.
u32 LightVolumeCullKind(bool inside, bool mirrored);

// The mask's own transform: turned about z by the mask rotation's first
// component (degrees), then x and y multiplied by the mask scale's (the
// record keeps the reciprocal of the authored scale).
Matrix LightMaskTransform(const Vector& rotation, const Vector& scale);

// View space to mask space, through `cameraToWorld`:
//   point: the light's local space (inverse of its transform), then the mask
//          transform; the shader looks the mask up with the direction of the
//          result (x, y from -1..1 to 0..1).
//   spot:  the view from the light along its third axis (second axis up),
//          a perspective of twice the spot angle (aspect 1, near 0.1, far
//          1), the mask transform, then x, y to texture space (v downwards);
//          the shader divides by w.
// Other kinds give the identity.
Matrix LightMaskProjection(const RendererLightData& light, const Matrix& cameraToWorld);

// The two colours of a light: c = colour x factor, moved towards its
// luminance by `desaturation` (alpha kept); diffuse = (c.rgb / 4, 1 / 4),
// specular = diffuse.rgb x intensity with the luminance of that in w.
struct LightColours
{
    Vector diffuse;
    Vector specular;
};
LightColours ComputeLightColours(const Vector& colour, float colourFactor, float desaturation,
                                 float intensity);

// The light shaders' pixel constants (LightPixelPerDrawCall), in register
// order.
struct LightPixelConstants
{
    // The view-space points of the picture's top-left and bottom-right
    // corners on the far plane: each pixel's view position lies on the ray
    // through them.
    Vector reconstructionCorners[2];
    Vector colour;
    Vector specularColour;
    // (x, y, z, 1) of the light in view space.
    Vector position;
    // (k, -outer^2 k) of the distance falloff, then the spot's cone terms.
    Vector falloff;
    // The light's third axis in view space, normalised, with the tube's
    // half length in w.
    Vector direction;
    Matrix maskProjection;
};
static_assert(sizeof(LightPixelConstants) == 176);

// Everything of the block but the corners, which the caller fills.
LightPixelConstants BuildLightPixelConstants(const RendererLightData& light, const LightVolume& volume,
                                             const LightVariantChoice& variant, const Matrix& view,
                                             const Matrix& cameraToWorld, float desaturation);

// The two reconstruction corners: clip (-1, 1, 1) and (1, -1, 1) through the
// inverse projection.
void ComputeReconstructionCorners(const Matrix& inverseProjection, Vector (&corners)[2]);
