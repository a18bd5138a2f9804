// A radial blur towards the picture's centre: eight taps of the previous
// pass's picture (s0) on the line from the pixel to the centre, mixed with
// the unblurred pixel.
//
// Vertex constants (PostprocessZoomBlurVertexPerDrawCall):
//   UVOffsets     texCoord0 * xy + zw is the pixel's coordinate in s0; the
//                 centre is (0.5, 0.5) * xy + zw
//   ZoomStrength  x: the step between taps as a share of the distance to
//                 the centre (negative: towards it)
// Pixel constants (PostprocessZoomBlurPixelPerDrawCall):
//   ZoomBlurParams  x the blurred share, y the unblurred share
#define USE_CONSTANTS_PostprocessZoomBlur
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
in vec2 texCoord0;
out vec2 uv;
out vec2 centre;
flat out float stepShare;

void vertex()
{
    gl_Position = vec4(position.xy, 0.0, 1.0);
    uv = texCoord0 * UVOffsets.xy + UVOffsets.zw;
    centre = vec2(0.5) * UVOffsets.xy + UVOffsets.zw;
    stepShare = ZoomStrength.x;
}

#else

uniform sampler2D s0;
in vec2 uv;
in vec2 centre;
flat in float stepShare;
out vec4 result;

const int kTaps = 8;

void pixel()
{
    vec4 source = texture(s0, uv);
    vec2 towardsPixel = uv - centre;
    vec4 blurred = vec4(0.0);
    for (int i = 0; i < kTaps; ++i)
        blurred += texture(s0, centre + towardsPixel * (1.0 + stepShare * float(i)));
    blurred /= float(kTaps);
    result = blurred * ZoomBlurParams.x + source * ZoomBlurParams.y;
}

#endif
