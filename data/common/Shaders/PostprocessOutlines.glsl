// The outline composite: adds the dilated outline halos (the normal target,
// s2 of the tone-mapping phase) over the tone-mapped image, drawn over the
// outline grid's quads with additive blending.
//
// Vertex constants (PostprocessOutlinesVertexPerDrawCall):
//   PosToUV          uv = position.xy * PosToUV.xy + PosToUV.zw
//   OutlineUVOffset  (0.5 / W, 0.5 / H, 0.5 / W, -0.5 / H): four diagonal
//                    half-pixel taps that smooth the halo's edge
// Pixel constants (PostprocessOutlinesPixelPerDrawCall):
//   OutlineParams    (5 t, 5 s t, 0, 0), s the softness, t = 1 / (4 s + 1):
//                    the halo's strength is 5 t where it is whole and falls
//                    by 5 s t towards its outer edge (s = 0: a hard halo at
//                    full colour, the dilation having scaled it by 0.2)
// Options:
//   LOW_SPEC_MODE  one tap, no fall-off
//   LUM_IN_ALPHA   the added colour's luma in alpha, so that the luma the
//                  tone mapping left there for FXAA stays the image's
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
out vec2 uv;
flat out vec4 tapOffsets;

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
    vec4 mapping = PostprocessOutlinesVertexPerDrawCall_PosToUV;
    uv = position.xy * mapping.xy + mapping.zw;
    tapOffsets = PostprocessOutlinesVertexPerDrawCall_OutlineUVOffset;
}

#else

uniform sampler2D s2;
in vec2 uv;
flat in vec4 tapOffsets;
out vec4 result;

void pixel()
{
    vec4 params = PostprocessOutlinesPixelPerDrawCall_OutlineParams;
#ifdef LOW_SPEC_MODE
    vec3 colour = texture(s2, uv).rgb * params.x;
#else
    vec4 halo = 0.25 * (texture(s2, uv + tapOffsets.xy) + texture(s2, uv - tapOffsets.xy) +
                        texture(s2, uv + tapOffsets.zw) + texture(s2, uv - tapOffsets.zw));
    float strength = max(params.x - params.y * (1.0 - halo.a), 0.0);
    vec3 colour = halo.rgb * strength;
#endif
#ifdef LUM_IN_ALPHA
    result = vec4(colour, dot(colour, vec3(0.299, 0.587, 0.114)));
#else
    result = vec4(colour, 0.0);
#endif
}

#endif
