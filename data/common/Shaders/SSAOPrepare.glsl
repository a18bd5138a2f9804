// The ambient occlusion estimate: one full-screen quad (position -1..1,
// texCoord0 0..1 from the top-left corner) over the scene colour target,
// which it fills with the visibility of each pixel's surface (1 open, 0
// fully occluded) in every channel.
//
// Inputs, read at the pixel's texCoord0 and at the kernel's offsets:
//   s0   the G-buffer's normal target: the view-space normal as n * 0.5 +
//        0.5 (USE_NORMAL_MAPS only; otherwise the normal is rebuilt from the
//        depth of the neighbouring texels)
//   s10  the scene depth: the linear view depth the G-buffer wrote, or with
//        HARDWARE_DEPTH (and HARDWARE_DEPTH_RAWZ) the depth buffer itself,
//        turned into view depth with GlobalPosDecodingParams, whose x and y
//        are the inverse projection's first two diagonal elements
// Pixel constants (PostprocessSSAOPreparePixelPerDrawCall):
//   UserParams        (r, r^2, kernel spread, occlusion scale): r the radius
//                     in pixels; the scale is intensity x 0.625 / r^4
//   SampleOffsets(i)  eight kernel steps: xy in texture units, zw the
//                     matching step of the view ray at depth 1
//
// Each sample occludes by how far it rises above the surface's tangent
// plane (the cosine between the normal and the way to it), weighted by
// (r^2 - d^2) / r^2 where d is its distance in pixels of this screen at the
// pixel's depth: neighbours beyond r (the sky behind an edge, a far wall)
// do not count. A flat open surface stays at 1.
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
in vec2 texCoord0;
out vec2 screenUv;

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
    screenUv = texCoord0;
}

#else

#include "SceneDepth.glsl"

#ifdef USE_NORMAL_MAPS
uniform sampler2D s0;
#endif
in vec2 screenUv;
out vec4 result;

// Cosines below this are taken as the surface itself (depth steps, slopes
// of a tessellated floor).
const float kTangentBias = 0.1;

// The view ray through a texture place at depth 1.
vec2 ViewRay(vec2 uv)
{
    vec2 clip = vec2(uv.x * 2.0 - 1.0, 1.0 - uv.y * 2.0);
    return clip * GlobalPixelPerFrame_GlobalPosDecodingParams.xy;
}

vec3 ViewPosition(vec2 uv)
{
    float depth = ViewDepth(uv);
    return vec3(ViewRay(uv) * depth, depth);
}

#ifndef USE_NORMAL_MAPS
// Of the steps to the two neighbours along one axis, the one across less
// depth: at a silhouette the other one jumps to the surface behind.
vec3 SurfaceStep(vec3 position, vec2 texel)
{
    vec3 forward = ViewPosition(screenUv + texel) - position;
    vec3 backward = position - ViewPosition(screenUv - texel);
    return abs(forward.z) < abs(backward.z) ? forward : backward;
}
#endif

// The unit normal facing the camera at the origin.
vec3 SurfaceNormal(vec3 position)
{
#ifdef USE_NORMAL_MAPS
    vec3 n = texture(s0, screenUv).xyz * 2.0 - 1.0;
#else
    vec2 texel = 1.0 / vec2(textureSize(s10, 0));
    vec3 n = cross(SurfaceStep(position, vec2(texel.x, 0.0)), SurfaceStep(position, vec2(0.0, texel.y)));
#endif
    float length2 = dot(n, n);
    n = length2 > 1.0e-12 ? n * inversesqrt(length2) : vec3(0.0, 0.0, -1.0);
    return dot(n, position) > 0.0 ? -n : n;
}

void pixel()
{
    vec4 params = PostprocessSSAOPreparePixelPerDrawCall_UserParams;
    vec2 ray = ViewRay(screenUv);
    vec3 position = ViewPosition(screenUv);
    float depth = position.z;
    vec3 n = SurfaceNormal(position);

    // Pixels of this screen per view unit at the pixel's depth.
    float height = float(textureSize(s10, 0).y);
    float pixelsPerUnit = height / max(2.0 * abs(GlobalPixelPerFrame_GlobalPosDecodingParams.y) * depth, 1.0e-6);

    float occlusion = 0.0;
    for (int i = 0; i < 8; ++i)
    {
        vec4 offset = PostprocessSSAOPreparePixelPerDrawCall_SampleOffsets(i);
        float sampleDepth = ViewDepth(screenUv + offset.xy);
        vec3 toSample = (vec3((ray + offset.zw) * sampleDepth, sampleDepth) - position) * pixelsPerUnit;
        float distance2 = dot(toSample, toSample);
        float falloff = max(params.y - distance2, 0.0);
        float cosine = dot(toSample, n) * inversesqrt(distance2 + 1.0e-4);
        occlusion += falloff * max(cosine - kTangentBias, 0.0);
    }
    // r^2 x the scale: intensity x 0.625 / r^2, so that a sample at the
    // pixel itself along the normal would count 0.625 x intensity.
    float visibility = clamp(1.0 - occlusion * params.y * params.w, 0.0, 1.0);
    result = vec4(visibility);
}

#endif
