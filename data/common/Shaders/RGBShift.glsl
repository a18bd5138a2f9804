// Colour fringes: the red and blue channels of the previous pass's picture
// (s0) read shifted in opposite directions, green in place.
//
// Vertex constants (PostprocessRGBShiftVertexPerDrawCall):
//   UVOffsets  texCoord0 * xy + zw is the pixel's coordinate in s0
// Pixel constants (PostprocessRGBShiftPixelPerDrawCall):
//   RGBOffset  xy: the shift in texture units; red reads at +xy, blue at -xy
#define USE_CONSTANTS_PostprocessRGBShift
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

void pixel()
{
    vec4 centre = texture(s0, uv);
    float red = texture(s0, uv + RGBOffset.xy).r;
    float blue = texture(s0, uv - RGBOffset.xy).b;
    result = vec4(red, centre.g, blue, centre.a);
}

#endif
