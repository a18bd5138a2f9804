// The outline dilation: widens the outline groups' masks (one channel of the
// light target per group, s0) into a halo around each outlined silhouette,
// drawn over the outline grid's quads into the normal target. Only the
// widening is kept: inside a silhouette the halo is 0, so the hidden parts
// of an outlined object get a halo around them too but are never filled.
//
// Group channels: group 1 green, 2 red, 3 blue, 4 alpha.
// Vertex constants (PostprocessDilateVertexPerDrawCall):
//   PosToUV        uv = position.xy * PosToUV.xy + PosToUV.zw
//   SampleOffsets  (k / W, k / H, -k / W, k / H), k half the kernel size
// Pixel constants (PostprocessDilatePixelPerDrawCall):
//   OutlineColor(0..3)  the hostile, friendly, neutral and hero colours of
//                       groups 1-4, already scaled by 0.2 x their alpha
// Result: rgb the groups' halos times their colours, summed; a the widest
// halo. With MOBILEVIS: the four groups' halos themselves (one ring of
// four taps), to be coloured by the composite.
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
out vec2 uv;
flat out vec4 sampleOffsets;

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
    vec4 mapping = PostprocessDilateVertexPerDrawCall_PosToUV;
    uv = position.xy * mapping.xy + mapping.zw;
    sampleOffsets = PostprocessDilateVertexPerDrawCall_SampleOffsets;
}

#else

uniform sampler2D s0;
in vec2 uv;
flat in vec4 sampleOffsets;
out vec4 result;

// The widest of the four diagonal taps `scale` offsets away.
vec4 DiagonalRing(float scale)
{
    vec4 o = sampleOffsets * scale;
    return max(max(texture(s0, uv + o.xy), texture(s0, uv - o.xy)),
               max(texture(s0, uv + o.zw), texture(s0, uv - o.zw)));
}

#ifndef MOBILEVIS
// The widest of the four axis taps 2 x `scale` offsets away.
vec4 AxisRing(float scale)
{
    vec2 o = 2.0 * scale * sampleOffsets.xy;
    return max(max(texture(s0, uv + vec2(o.x, 0.0)), texture(s0, uv - vec2(o.x, 0.0))),
               max(texture(s0, uv + vec2(0.0, o.y)), texture(s0, uv - vec2(0.0, o.y))));
}
#endif

void pixel()
{
    vec4 centre = texture(s0, uv);
#ifdef MOBILEVIS
    result = max(DiagonalRing(1.0) - centre, vec4(0.0));
#else
    vec4 widest = centre;
    for (int ring = 1; ring <= 3; ++ring)
        widest = max(widest, max(DiagonalRing(float(ring)), AxisRing(float(ring))));
    vec4 halo = max(widest - centre, vec4(0.0));
    vec3 colour = halo.g * PostprocessDilatePixelPerDrawCall_OutlineColor(0).rgb +
                  halo.r * PostprocessDilatePixelPerDrawCall_OutlineColor(1).rgb +
                  halo.b * PostprocessDilatePixelPerDrawCall_OutlineColor(2).rgb +
                  halo.a * PostprocessDilatePixelPerDrawCall_OutlineColor(3).rgb;
    result = vec4(colour, max(max(halo.r, halo.g), max(halo.b, halo.a)));
#endif
}

#endif
