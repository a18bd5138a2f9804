// The low-end outline composite: colours the halos of the simplified
// dilation (the groups' own channels in the normal target, s2 of the
// tone-mapping phase) and adds them over the image, drawn over the outline
// grid's quads with additive blending. Group 4 has no colour here.
//
// Vertex constants (MobilePostprocessOutlinesVertexPerDrawCall):
//   OutlineUVOffset  the clip-to-texture mapping the outline passes share:
//                    uv = position.xy * OutlineUVOffset.xy + OutlineUVOffset.zw
// Pixel constants (MobilePostprocessOutlinesPixelPerDrawCall):
//   HostileColor, FriendlyColor, NeutralColor  of groups 1 (green), 2 (red)
//                    and 3 (blue), already scaled by their alpha
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
out vec2 uv;

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
    vec4 mapping = MobilePostprocessOutlinesVertexPerDrawCall_OutlineUVOffset;
    uv = position.xy * mapping.xy + mapping.zw;
}

#else

uniform sampler2D s2;
in vec2 uv;
out vec4 result;

void pixel()
{
    vec4 halo = texture(s2, uv);
    vec3 colour = halo.g * MobilePostprocessOutlinesPixelPerDrawCall_HostileColor.rgb +
                  halo.r * MobilePostprocessOutlinesPixelPerDrawCall_FriendlyColor.rgb +
                  halo.b * MobilePostprocessOutlinesPixelPerDrawCall_NeutralColor.rgb;
    result = vec4(colour, 0.0);
}

#endif
