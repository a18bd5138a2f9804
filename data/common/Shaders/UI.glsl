// Screen quads of the user interface (screen-quad vertices: color0, position,
// texCoord0), drawn with UIVertexPerObject's matrix.
//
// Result: the vertex colour times the texel of s0 at texCoord0, or
//   NO_TEXTURE     the vertex colour alone
//   BLUR_AS_COLOR  the blurred screen (s1) under the pixel in place of the
//                  colour: s1 is read at the pixel's window position (top-left
//                  origin, pixel centres at .5) * MiscParams.xy + MiscParams.zw,
//                  saturated by the vertex colour's red (0 grey, 1 as blurred);
//                  the alpha is s0's alpha times the vertex alpha, so the
//                  picture keeps its shape.
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
in vec4 color0;
out vec4 vertexColor;
#ifndef NO_TEXTURE
in vec2 texCoord0;
out vec2 uv;
#endif

void vertex()
{
    gl_Position = UIVertexPerObject_ModelViewProjMatrix * position;
    vertexColor = color0;
#ifndef NO_TEXTURE
    uv = texCoord0;
#endif
}

#else

in vec4 vertexColor;
#ifndef NO_TEXTURE
uniform sampler2D s0;
in vec2 uv;
#endif
#ifdef BLUR_AS_COLOR
uniform sampler2D s1;
#endif
out vec4 result;

#ifdef BLUR_AS_COLOR
// Linear-light luminance weights.
float UILuminance(vec3 color)
{
    return dot(color, vec3(0.2126, 0.7152, 0.0722));
}
#endif

void pixel()
{
#if defined(NO_TEXTURE)
    result = vertexColor;
#elif defined(BLUR_AS_COLOR)
    vec4 mapping = UIPixelPerObject_MiscParams;
    vec3 blurred = texture(s1, gl_FragCoord.xy * mapping.xy + mapping.zw).rgb;
    vec3 color = mix(vec3(UILuminance(blurred)), blurred, vertexColor.r);
    result = vec4(color, texture(s0, uv).a * vertexColor.a);
#else
    result = texture(s0, uv) * vertexColor;
#endif
}

#endif
