// One blur of the ambient occlusion visibility: a full-screen quad (position
// -1..1, texCoord0 0..1 from the top-left corner, mapped by UVOffsets
// (xy scale, zw texel-centre shift)) that averages nine visibility texels
// of s0 along the step, each weighted by its distance and by how close its
// depth (s10, read as SSAOPrepare reads it) is to the pixel's, so that the
// occlusion of a near edge does not bleed onto the far surface behind it.
//
// Pixel constants (PostprocessSSAOBlurPixelPerDrawCall):
//   UserParams(0)  the step between taps in texture units (xy) and the
//                  decrease with lighting (z)
//   UserParams(1)  (1 - occlusion colour, 0)
//   UserParams(2)  (occlusion colour, 1)
//
// First pass (into the extra target): the blurred visibility in every
// channel, with the occlusion lessened where the light target (s1, light at
// a quarter) is bright: occlusion x (1 - decrease x luminance), so lit
// surfaces keep more of their light.
// FINAL_PASS (multiplied into the light target): colour + (1 - colour) x
// visibility, opaque: white where open, the occlusion colour where fully
// occluded; the specular in the light target's alpha is kept.
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
in vec2 texCoord0;
out vec2 screenUv;

void vertex()
{
    vec4 mapping = PostprocessSSAOBlurVertexPerDrawCall_UVOffsets;
    gl_Position = vec4(position.xy, 0.0, 1.0);
    screenUv = texCoord0 * mapping.xy + mapping.zw;
}

#else

#include "SceneDepth.glsl"

uniform sampler2D s0;
#ifndef FINAL_PASS
uniform sampler2D s1;
#endif
in vec2 screenUv;
out vec4 result;

// A neighbour whose depth differs by this fraction of the pixel's depth no
// longer counts.
const float kDepthTolerance = 0.1;
const float kWeights[5] = float[5](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);

void pixel()
{
    vec4 step = PostprocessSSAOBlurPixelPerDrawCall_UserParams(0);
    float depth = ViewDepth(screenUv);
    float tolerance = max(abs(depth) * kDepthTolerance, 1.0e-6);

    float sum = texture(s0, screenUv).r * kWeights[0];
    float total = kWeights[0];
    for (int i = 1; i < 5; ++i)
    {
        for (int side = -1; side <= 1; side += 2)
        {
            vec2 uv = screenUv + step.xy * float(i * side);
            float closeness = clamp(1.0 - abs(ViewDepth(uv) - depth) / tolerance, 0.0, 1.0);
            float weight = kWeights[i] * closeness;
            sum += texture(s0, uv).r * weight;
            total += weight;
        }
    }
    float visibility = sum / total;

#ifdef FINAL_PASS
    result = PostprocessSSAOBlurPixelPerDrawCall_UserParams(1) * visibility +
             PostprocessSSAOBlurPixelPerDrawCall_UserParams(2);
#else
    vec3 light = texture(s1, screenUv).rgb * 4.0;
    float luminance = dot(light, vec3(0.2126, 0.7152, 0.0722));
    float keep = clamp(1.0 - step.z * luminance, 0.0, 1.0);
    result = vec4(1.0 - (1.0 - visibility) * keep);
#endif
}

#endif
