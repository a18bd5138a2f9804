// The sun, the ambient cube and the sky clouds in one full-screen quad
// (position -1..1) that writes the light target before the light volumes
// add to it: the diffuse light at a quarter in rgb, the specular intensity
// at a quarter in alpha. The stencil test keeps it to pixels the G-buffer
// drew.
//
// Pixel constants (LightFinalPixelPerDrawCall), colours at a quarter:
//   SunInvLightDirection, SunInvSpecularDirection  towards the sun and its
//                        highlight, view space, unit
//   SunColor, SunSecondaryColor (w: the wrap-around factor), SunMiddleColor
//                        the lit side, the far side and where the light
//                        grazes the surface, as LightCubeGeneration lights
//                        the ambient cube
//   SunSpecularColor     w: its luminance
//   ShadowParams         (1 - shadow strength, filter kernel / map size,
//                        map size, 0)
//   CloudTextureProjection  view space to cloud texture space (u, v)
//   ViewSpaceToShadowMapSpace  view space to shadow-map texture space
//   ViewSpaceSpread(0), (1)  the far-plane corners (LightingGBuffer.glsl)
//   InvViewMatrix        view space to world space
//   CloudColor           the light the clouds scatter into their shadow
// The ambient light is the cube of s5 in the world-space normal's direction.
//
//   SHADOWMAP            the sun's lit side times mix(1, shadow, strength),
//                        the shadow read from the depth map of s12 (lit where
//                        the map's depth is not nearer than the pixel's)
//   SHADOWMAP_FILTERING  the shadow is the mean of 3 x 3 reads spread over
//                        the filter kernel
//   MASK                 the sun times the cloud texel of s0; CloudColor
//                        fills what the clouds take away
//   LOWSPEC              no specular highlight
// HARDWARE_DEPTH and HARDWARE_DEPTH_RAWZ choose how the depth is read.
#include "ShaderConstants.glsl"
#include "WrappedLight.glsl"

#ifdef VERTEX_SHADER

in vec4 position;

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
}

#else

#include "LightingGBuffer.glsl"
uniform samplerCube s5;
#ifdef SHADOWMAP
uniform sampler2D s12;
#endif
#ifdef MASK
uniform sampler2D s0;
#endif
out vec4 result;

#ifdef SHADOWMAP
// Depth steps the comparison forgives (the map's own bias does the rest).
const float kShadowTolerance = 0.0005;

float ShadowRead(vec2 place, float depth)
{
    ivec2 size = textureSize(s12, 0);
    ivec2 texel = clamp(ivec2(floor(place * vec2(size))), ivec2(0), size - 1);
    return texelFetch(s12, texel, 0).r + kShadowTolerance >= depth ? 1.0 : 0.0;
}

// 1 lit, 0 in shadow; outside the map everything is lit.
float SunShadow(vec3 p)
{
    vec4 inMap = LightFinalPixelPerDrawCall_ViewSpaceToShadowMapSpace * vec4(p, 1.0);
    if (any(lessThan(inMap.xy, vec2(0.0))) || any(greaterThan(inMap.xy, vec2(1.0))) || inMap.z >= 1.0)
        return 1.0;
#ifdef SHADOWMAP_FILTERING
    float spread = LightFinalPixelPerDrawCall_ShadowParams.y * 0.5;
    float lit = 0.0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            lit += ShadowRead(inMap.xy + vec2(float(i), float(j)) * spread, inMap.z);
    return lit / 9.0;
#else
    return ShadowRead(inMap.xy, inMap.z);
#endif
}
#endif

void pixel()
{
    ivec2 texel = GBufferTexel();
    float specularMask;
    vec3 n = GBufferNormal(texel, specularMask);
    vec3 p = GBufferViewPosition(texel, LightFinalPixelPerDrawCall_ViewSpaceSpread(0),
                                 LightFinalPixelPerDrawCall_ViewSpaceSpread(1));
    vec3 worldNormal = (LightFinalPixelPerDrawCall_InvViewMatrix * vec4(n, 0.0)).xyz;
    vec3 light = texture(s5, worldNormal).rgb;

    float facing = dot(n, LightFinalPixelPerDrawCall_SunInvLightDirection.xyz);
    vec3 weights = WrappedLightWeights(facing, LightFinalPixelPerDrawCall_SunSecondaryColor.w);
    vec3 lit = LightFinalPixelPerDrawCall_SunColor.rgb * weights.x +
               LightFinalPixelPerDrawCall_SunMiddleColor.rgb * weights.y;
    light += LightFinalPixelPerDrawCall_SunSecondaryColor.rgb * weights.z;

    vec3 sun = vec3(1.0);
#ifdef SHADOWMAP
    sun *= mix(LightFinalPixelPerDrawCall_ShadowParams.x, 1.0, SunShadow(p));
#endif
#ifdef MASK
    vec3 cloud = texture(s0, vec4(p, 1.0) * LightFinalPixelPerDrawCall_CloudTextureProjection).rgb;
    sun *= cloud;
    light += LightFinalPixelPerDrawCall_CloudColor.rgb * (1.0 - cloud);
#endif
    light += lit * sun;

    float specular = 0.0;
#ifndef LOWSPEC
    specular = SpecularHighlight(n, LightFinalPixelPerDrawCall_SunInvSpecularDirection.xyz, p) * specularMask *
               LightFinalPixelPerDrawCall_SunSpecularColor.w * Luminance(sun);
#endif
    result = vec4(light, specular);
}

#endif
