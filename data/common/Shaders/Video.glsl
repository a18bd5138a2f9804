// A video frame from its three planes: luma on s0, the blue and red
// differences (half size) on s1 and s2, each a one-channel A8 texture, which
// samples as (0, 0, 0, value): the planes are read from alpha.
// VideoVertexPerObject's UVOffsets maps texCoord0 onto the planes (xy scale,
// zw offset). The planes hold studio-range Y'CbCr (BT.601); the
// result is the encoded R'G'B' of the frame, opaque.
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
in vec2 texCoord0;
out vec2 planeUv;

void vertex()
{
    gl_Position = VideoVertexPerObject_ModelViewProjMatrix * position;
    vec4 mapping = VideoVertexPerObject_UVOffsets;
    planeUv = texCoord0 * mapping.xy + mapping.zw;
}

#else

uniform sampler2D s0;
uniform sampler2D s1;
uniform sampler2D s2;
in vec2 planeUv;
out vec4 result;

void pixel()
{
    // Studio range: luma 16..235, differences 16..240 around 128.
    float luma = (texture(s0, planeUv).a - 16.0 / 255.0) * (255.0 / 219.0);
    float cb = (texture(s1, planeUv).a - 128.0 / 255.0) * (255.0 / 224.0);
    float cr = (texture(s2, planeUv).a - 128.0 / 255.0) * (255.0 / 224.0);
    vec3 color = vec3(luma + 1.402 * cr,
                      luma - 0.344136 * cb - 0.714136 * cr,
                      luma + 1.772 * cb);
    result = vec4(clamp(color, 0.0, 1.0), 1.0);
}

#endif
