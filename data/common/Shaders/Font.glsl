// Text from a font's signed-distance pages (A8: the distance in alpha).
// Font vertices: position (x, y), texCoord0 in page texels, texCoord1 the
// colour; FontVertexPerObject's MappingTransform turns texels into page
// coordinates (xy scale, zw offset).
//
// A page stores 0.5 on a glyph's edge, rising inwards and falling outwards by
// about 1/8 per page texel. The glyph is drawn in the vertex colour with its
// edge smoothed over one screen pixel; with OUTLINES a band of two page
// texels around it is drawn in OutlineColor (FontPixelPerObject), its alpha
// times the vertex alpha, so that a fading text fades with its outline.
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position;
in vec2 texCoord0;
in vec4 texCoord1;
out vec2 pageUv;
out vec4 textColor;

void vertex()
{
    gl_Position = FontVertexPerObject_ModelViewProjMatrix * position;
    vec4 mapping = FontVertexPerObject_MappingTransform;
    pageUv = texCoord0 * mapping.xy + mapping.zw;
    textColor = texCoord1;
}

#else

uniform sampler2D s0;
in vec2 pageUv;
in vec4 textColor;
out vec4 result;

const float kFontGlyphEdge = 0.5;
#ifdef OUTLINES
const float kFontOutlineEdge = 0.25;
#endif

// How much of the pixel lies inside the distance `edge`.
float FontCoverage(float distance, float edge)
{
    float halfPixel = max(0.5 * fwidth(distance), 1.0 / 255.0);
    return smoothstep(edge - halfPixel, edge + halfPixel, distance);
}

void pixel()
{
    float distance = texture(s0, pageUv).a;
    float glyph = FontCoverage(distance, kFontGlyphEdge);
#ifdef OUTLINES
    vec4 outline = FontPixelPerObject_OutlineColor;
    outline.a *= FontCoverage(distance, kFontOutlineEdge) * textColor.a;
    result = mix(outline, textColor, glyph);
#else
    result = vec4(textColor.rgb, textColor.a * glyph);
#endif
}

#endif
