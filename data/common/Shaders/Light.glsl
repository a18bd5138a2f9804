// One dynamic light drawn as a closed volume (the renderer's sphere, cone or
// tube placed around it) and added to the light target, which holds the
// diffuse light at a quarter in rgb and the specular intensity at a quarter
// in alpha. The stencil test keeps it to pixels the G-buffer drew.
//
// Vertex constants (LightVertexPerDrawCall): ModelViewProjMatrix places the
// volume.
// Pixel constants (LightPixelPerDrawCall):
//   ViewSpaceSpread(0), (1)  the far-plane corners that rebuild each pixel's
//                            view position (see LightingGBuffer.glsl)
//   LightColor               the diffuse colour at a quarter
//   LightSpecularColor       the specular colour at a quarter, its luminance
//                            in w
//   ViewSpaceLightPosition   the light in view space
//   FalloffFactors           (k, -outer^2 k) of the distance falloff, the
//                            spot's cone terms (c, -cos(width) c): each term
//                            is one multiply-add, clamped to 0..1
//   Direction                the light's axis in view space; w: half the
//                            length of a tube's lit segment
//   MaskProjectionMatrix     with MASK: view space to the mask's space
//
//   POINT  light from the position, fading with the distance
//   SPOT   the same, times the cone term of the angle to the axis
//   TUBE   light from the nearest point of the segment along the axis
//   MASK   the light times the texel of s0: a spot projects it (divided by
//          w), a point light looks it up with the direction in its own space
//          (x, y from -1..1 to 0..1)
//   LOWSPEC  no specular highlight
// HARDWARE_DEPTH and HARDWARE_DEPTH_RAWZ choose how the depth is read.
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;

void vertex()
{
    gl_Position = LightVertexPerDrawCall_ModelViewProjMatrix * vec4(position.xyz, 1.0);
}

#else

#include "LightingGBuffer.glsl"
#ifdef MASK
uniform sampler2D s0;
#endif
out vec4 result;

void pixel()
{
    ivec2 texel = GBufferTexel();
    float specularMask;
    vec3 n = GBufferNormal(texel, specularMask);
    vec3 p = GBufferViewPosition(texel, LightPixelPerDrawCall_ViewSpaceSpread(0),
                                 LightPixelPerDrawCall_ViewSpaceSpread(1));
    vec3 source = LightPixelPerDrawCall_ViewSpaceLightPosition.xyz;
    vec4 falloff = LightPixelPerDrawCall_FalloffFactors;
    vec4 axis = LightPixelPerDrawCall_Direction;
#ifdef TUBE
    source += axis.xyz * clamp(dot(p - source, axis.xyz), -axis.w, axis.w);
#endif
    vec3 toLight = source - p;
    float distance2 = dot(toLight, toLight);
    vec3 l = toLight * inversesqrt(max(distance2, 1.0e-12));
    float attenuation = clamp(distance2 * falloff.x + falloff.y, 0.0, 1.0);
#ifdef SPOT
    attenuation *= clamp(dot(-l, axis.xyz) * falloff.z + falloff.w, 0.0, 1.0);
#endif
    vec3 mask = vec3(1.0);
#ifdef MASK
    vec4 projected = LightPixelPerDrawCall_MaskProjectionMatrix * vec4(p, 1.0);
#ifdef SPOT
    // Behind the light the projection turns over: nothing is lit there.
    if (projected.w <= 0.0)
        discard;
    mask = texture(s0, projected.xy / projected.w).rgb;
#else
    float length2 = dot(projected.xyz, projected.xyz);
    vec3 towards = length2 > 1.0e-12 ? projected.xyz * inversesqrt(length2) : vec3(0.0, 0.0, 1.0);
    mask = texture(s0, towards.xy * 0.5 + 0.5).rgb;
#endif
#endif
    float lambert = clamp(dot(n, l), 0.0, 1.0);
    vec3 diffuse = LightPixelPerDrawCall_LightColor.rgb * mask * (lambert * attenuation);
    float specular = 0.0;
#ifndef LOWSPEC
    specular = SpecularHighlight(n, l, p) * attenuation * specularMask * Luminance(mask) *
               LightPixelPerDrawCall_LightSpecularColor.w;
#endif
    result = vec4(diffuse, specular);
}

#endif
