// Plain geometry in one colour: debug shapes, the profiler's panels and
// graphs, and the post-processing chain's plain screen quads.
//
// Result: Color (SimpleVertexPerDrawCall), times
//   TEXTURE       the texel of s0 at texCoord0 * MappingTransform.xy + MappingTransform.zw
//   VERTEX_COLOR  the vertex colour (color0)
// and with CLAMP_OUTPUT clamped to 0..1, for targets that can hold more.
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position; // w is 1 where the vertex layout gives three components
#ifdef TEXTURE
in vec2 texCoord0;
out vec2 mappedUv;
#endif
#ifdef VERTEX_COLOR
in vec4 color0;
#endif
flat out vec4 drawColor;
#ifdef VERTEX_COLOR
out vec4 vertexColor;
#endif

void vertex()
{
    gl_Position = SimpleVertexPerDrawCall_ModelViewProjMatrix * position;
#ifdef TEXTURE
    vec4 mapping = SimpleVertexPerDrawCall_MappingTransform;
    mappedUv = texCoord0 * mapping.xy + mapping.zw;
#endif
    drawColor = SimpleVertexPerDrawCall_Color;
#ifdef VERTEX_COLOR
    vertexColor = color0;
#endif
}

#else

#ifdef TEXTURE
uniform sampler2D s0;
in vec2 mappedUv;
#endif
flat in vec4 drawColor;
#ifdef VERTEX_COLOR
in vec4 vertexColor;
#endif
out vec4 result;

void pixel()
{
    vec4 color = drawColor;
#ifdef TEXTURE
    color *= texture(s0, mappedUv);
#endif
#ifdef VERTEX_COLOR
    color *= vertexColor;
#endif
#ifdef CLAMP_OUTPUT
    color = clamp(color, 0.0, 1.0);
#endif
    result = color;
}

#endif
