// Edge-aware anti-aliasing of the tone-mapped picture (s0, whose alpha holds
// each pixel's perceived brightness). A pixel whose 3 x 3 neighbourhood
// varies in brightness by less than the edge threshold is left exactly as it
// is. On an edge the pixel is blended with filtered taps along the edge
// (perpendicular to the brightness gradient), near and far; the far pair is
// dropped when it leaves the neighbourhood's brightness range (it crossed
// another edge). Isolated pixels are further softened towards their four
// neighbours by the subpixel share.
//
// Vertex constants (PostprocessFXAAVertexPerDrawCall):
//   UVOffsets  texCoord0 * xy + zw is the pixel's coordinate
// Pixel constants (PostprocessFXAAPixelPerDrawCall), over the render size:
//   TexelSize     xy one texel
//   RcpFrameOpt   zw the near taps' distance along the edge (in texels x the
//                 subpixel value N)
//   RcpFrameOpt2  zw the far taps' distance (two texels)
//   Params        x the subpixel share, y the edge threshold (relative to
//                 the neighbourhood's brightest), z the least threshold
// XRcpFrameOpt2, XConstDir and ConsoleParams are uploaded but not read.
#define USE_CONSTANTS_PostprocessFXAA
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
in vec2 texCoord0;
out vec2 uv;

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
    uv = texCoord0 * UVOffsets.xy + UVOffsets.zw;
}

#else

uniform sampler2D s0;
in vec2 uv;
out vec4 result;

float Luma(vec2 offsetInTexels)
{
    return texture(s0, uv + offsetInTexels * TexelSize.xy).a;
}

void pixel()
{
    vec4 centre = texture(s0, uv);
    float m = centre.a;
    float n = Luma(vec2(0.0, -1.0));
    float s = Luma(vec2(0.0, 1.0));
    float e = Luma(vec2(1.0, 0.0));
    float w = Luma(vec2(-1.0, 0.0));
    float nw = Luma(vec2(-1.0, -1.0));
    float ne = Luma(vec2(1.0, -1.0));
    float sw = Luma(vec2(-1.0, 1.0));
    float se = Luma(vec2(1.0, 1.0));
    float lowest = min(m, min(min(n, s), min(min(e, w), min(min(nw, ne), min(sw, se)))));
    float highest = max(m, max(max(n, s), max(max(e, w), max(max(nw, ne), max(sw, se)))));
    float range = highest - lowest;
    // A range of 0 is flat whatever the thresholds (and the subpixel share
    // below divides by the range).
    if (range <= 0.0 || range < max(Params.z, highest * Params.y))
    {
        result = centre;
        return;
    }

    // The brightness gradient (Sobel); the edge runs across it.
    vec2 gradient = vec2((ne + 2.0 * e + se) - (nw + 2.0 * w + sw), (sw + 2.0 * s + se) - (nw + 2.0 * n + ne));
    vec2 along = vec2(-gradient.y, gradient.x);
    float length2 = dot(along, along);
    along = length2 > 1e-8 ? along * inversesqrt(length2) : vec2(1.0, 0.0);

    vec4 nearTaps = 0.5 * (texture(s0, uv + along * RcpFrameOpt.zw) + texture(s0, uv - along * RcpFrameOpt.zw));
    vec4 farTaps = 0.5 * (texture(s0, uv + along * RcpFrameOpt2.zw) + texture(s0, uv - along * RcpFrameOpt2.zw));
    vec4 wide = 0.5 * (nearTaps + farTaps);
    vec4 blended = (wide.a < lowest || wide.a > highest) ? nearTaps : wide;
    blended = 0.5 * (blended + centre);

    // Subpixel softening: how far the pixel stands out from its neighbours.
    float neighbours = 0.25 * (n + s + e + w);
    float standsOut = clamp(abs(neighbours - m) / range, 0.0, 1.0);
    vec4 around = 0.25 * (texture(s0, uv + vec2(0.0, -TexelSize.y)) + texture(s0, uv + vec2(0.0, TexelSize.y)) +
                          texture(s0, uv + vec2(TexelSize.x, 0.0)) + texture(s0, uv + vec2(-TexelSize.x, 0.0)));
    result = mix(blended, around, standsOut * standsOut * Params.x * 0.5);
}

#endif
