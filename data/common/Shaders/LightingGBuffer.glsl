// What the deferred lighting shaders read of the G-buffer in render phase
// 16, one texel per pixel (the light target and the G-buffer share the
// render size):
//   s6   the normal target: the view-space normal as n * 0.5 + 0.5, the
//        specular mask in alpha
//   s10  the scene's depth, read as SceneDepth.glsl reads it
// A pixel's view position lies on the ray through the far-plane corners
// (top-left, bottom-right) at the pixel's place, scaled to its depth.
// Include after ShaderConstants.glsl, in the pixel stage.

#include "SceneDepth.glsl"

uniform sampler2D s6;

ivec2 GBufferTexel()
{
    return ivec2(gl_FragCoord.xy);
}

// The unit normal; straight at the viewer where the G-buffer holds none.
vec3 GBufferNormal(ivec2 texel, out float specularMask)
{
    vec4 stored = texelFetch(s6, texel, 0);
    specularMask = stored.a;
    vec3 n = stored.xyz * 2.0 - 1.0;
    float length2 = dot(n, n);
    return length2 > 1.0e-8 ? n * inversesqrt(length2) : vec3(0.0, 0.0, -1.0);
}

float GBufferViewDepth(ivec2 texel)
{
    return DecodeViewDepth(texelFetch(s10, texel, 0).r);
}

vec3 GBufferViewPosition(ivec2 texel, vec4 topLeft, vec4 bottomRight)
{
    vec2 place = gl_FragCoord.xy / vec2(textureSize(s6, 0));
    vec3 ray = vec3(mix(topLeft.xy, bottomRight.xy, place), topLeft.z);
    return ray * (GBufferViewDepth(texel) / ray.z);
}

float Luminance(vec3 colour)
{
    return dot(colour, vec3(0.2126, 0.7152, 0.0722));
}

// The highlight of a light from `towardsLight` on a surface seen from the
// camera at the origin of view space.
float SpecularHighlight(vec3 n, vec3 towardsLight, vec3 position)
{
    vec3 halfway = normalize(towardsLight + normalize(-position));
    return pow(clamp(dot(n, halfway), 0.0, 1.0), 32.0) * clamp(dot(n, towardsLight), 0.0, 1.0);
}
