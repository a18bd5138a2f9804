// The glow's source: the bright parts of the scene colour (s0, render size)
// drawn into a reduced-size target, which the glow blur then spreads.
//
// Inputs:
//   s0  the scene colour, linear; read with four filtered taps around the
//       pixel, so that the reduction averages the texels it drops
//   s1  the tone curve: 1024 texels over scene values 0..4, one curve per
//       channel
// Vertex constants (PostprocessGlowSourceVertexPerDrawCall):
//   UVOffsets      texCoord0 * xy + zw is the pixel's scene coordinate
//   SampleOffsets  (1 / w, 1 / h, -1 / w, 1 / h): the taps' offsets over
//                  the render size, along both diagonals
// Pixel constants (PostprocessGlowSourcePixelPerDrawCall):
//   ThresholdX_ExpositionY  x the glow threshold, y the exposure
//
// Result: max(tone curve(scene x exposure) - threshold, 0); with
// GLOW_BLUR_CLAMP clamped to 0..1 for targets that can hold more.
#define USE_CONSTANTS_PostprocessGlowSource
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
in vec2 texCoord0;
out vec2 taps[4];

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
    vec2 uv = texCoord0 * UVOffsets.xy + UVOffsets.zw;
    taps[0] = uv + SampleOffsets.xy;
    taps[1] = uv - SampleOffsets.xy;
    taps[2] = uv + SampleOffsets.zw;
    taps[3] = uv - SampleOffsets.zw;
}

#else

uniform sampler2D s0;
uniform sampler2D s1;
in vec2 taps[4];
out vec4 result;

// The tone curve of one channel at scene value x (0..4 spans the texture).
float ToneCurve(float x, int channel)
{
    float texels = float(textureSize(s1, 0).x);
    float u = clamp(x * 0.25, 0.0, 1.0) * (texels - 1.0) / texels + 0.5 / texels;
    return texture(s1, vec2(u, 0.5))[channel];
}

void pixel()
{
    vec3 scene = 0.25 * (texture(s0, taps[0]).rgb + texture(s0, taps[1]).rgb + texture(s0, taps[2]).rgb +
                         texture(s0, taps[3]).rgb);
    vec3 exposed = scene * ThresholdX_ExpositionY.y;
    vec3 toned = vec3(ToneCurve(exposed.r, 0), ToneCurve(exposed.g, 1), ToneCurve(exposed.b, 2));
    vec3 glow = max(toned - vec3(ThresholdX_ExpositionY.x), vec3(0.0));
#ifdef GLOW_BLUR_CLAMP
    glow = clamp(glow, 0.0, 1.0);
#endif
    result = vec4(glow, 1.0);
}

#endif
