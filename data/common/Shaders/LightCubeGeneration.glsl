// One directional ambient light drawn into one face of the ambient cube: a
// full-screen quad (position -1..1, row 0 of the face at y = +1) over the
// face, added to what the face holds (the lights of a face are summed by
// additive blending over a cleared face).
//
// Vertex constants (LightCubeVertexPerDrawCall): the face's forward axis
// (Dir), its up axis (Up) and Side = Dir x Up. A pixel at (x, y) of the quad
// looks along Dir - x Side + y Up, which lays the faces out as cube maps are
// sampled (+x, -x, +y, -y, +z, -z).
//
// Pixel constants (LightCubePixelPerDrawCall), colours already scaled to the
// cube's range:
//   LightDirection       the normalised direction the light shines in
//   LightColor           the lit side's colour
//   LightSecondaryColor  the far side's colour (zero when single sided)
//   LightMiddleColor     the colour where the light grazes the surface
//   LightParams          x: wrap-around factor (how far past the grazing
//                        line the lit side reaches)
//   MaskProjectionMatrix with MASK: takes the direction to the mask's plane
//
// With f = dot(direction, -LightDirection) and w the wrap-around factor:
//   front = saturate((f + w) / (1 + w)), back = saturate((w - f) / (1 + w)),
//   middle = saturate(1 - front - back),
//   result = LightColor front + LightSecondaryColor back
//            + LightMiddleColor middle,
// so a single-sided light is Lambert's law (wrapped), a double-sided one
// lights the far side with its second colour, and the Gooch mode blends
// from the lit colour through the middle one to the far colour.
//   MASK  the result times the texel of s0 at the masked direction's x and y
//         mapped from -1..1 to 0..1
#include "ShaderConstants.glsl"
#include "WrappedLight.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
out vec3 faceDirection;

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
    faceDirection = LightCubeVertexPerDrawCall_Dir.xyz - position.x * LightCubeVertexPerDrawCall_Side.xyz +
                    position.y * LightCubeVertexPerDrawCall_Up.xyz;
}

#else

#ifdef MASK
uniform sampler2D s0;
#endif
in vec3 faceDirection;
out vec4 result;

void pixel()
{
    vec3 direction = normalize(faceDirection);
    float facing = dot(direction, -LightCubePixelPerDrawCall_LightDirection.xyz);
    vec3 weights = WrappedLightWeights(facing, LightCubePixelPerDrawCall_LightParams.x);
    vec4 light = LightCubePixelPerDrawCall_LightColor * weights.x +
                 LightCubePixelPerDrawCall_LightSecondaryColor * weights.z +
                 LightCubePixelPerDrawCall_LightMiddleColor * weights.y;
#ifdef MASK
    vec4 projected = LightCubePixelPerDrawCall_MaskProjectionMatrix * vec4(direction, 0.0);
    light *= texture(s0, projected.xy * 0.5 + 0.5);
#endif
    result = light;
}

#endif
