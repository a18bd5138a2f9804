// A graph entity's drawing: flat ribbons along its connections and arrows
// that show their direction, all placed from a batch of vectors.
//
// The vertex buffers hold no positions of their own: x runs along an item
// (0..1), y across it (-0.5..0.5) and z is the item's slot in the batch.
// Vertex constants:
//   GraphVertexPerObject    ModelViewProjMatrix (the graph's space to clip
//                           space), GraphParams (x the ribbon width, y one
//                           over the path length one texture repetition
//                           covers), ConstantColor
//   GraphVertexPerDrawCall  NodeParams (16 vectors), per slot:
//     lines (no option)  2 vectors: start and end; xyz the point, w the path
//                        distance there
//     CATMULL_ROM        4 vectors: the curve's four control points, drawn
//                        from the second to the third; w spreads the path
//                        distances t0, t1 of those two as t0,
//                        0.75 t0 + 0.25 t1, 0.25 t0 + 0.75 t1, t1
//     ARROW              2 vectors: where the arrow sits and the unit
//                        direction it points along
// Ribbons lie flat (across them is horizontal) unless they run straight up.
//   TEXTURE  s0 is laid along the path: u across the ribbon 0..1 (the
//            sampler clamps it), v the path distance times GraphParams.y,
//            repeating (not on arrows)
// Result: ConstantColor, times the texel with TEXTURE.
#define USE_CONSTANTS_Graph
#include "ShaderConstants.glsl"

#if defined(TEXTURE) && !defined(ARROW)
#define GRAPH_TEXTURED
#endif

#ifdef VERTEX_SHADER

in vec4 position;
flat out vec4 drawColor;
#ifdef GRAPH_TEXTURED
out vec2 pathUv;
#endif

// Arrows are this many ribbon widths long and wide, and sit this far above
// the ribbon they mark, so that the two never fight over depth.
const float kArrowLength = 2.0;
const float kArrowWidth = 2.0;
const float kArrowLift = 0.02;

// The horizontal unit vector across a path heading along `along`; x for a
// path with no horizontal heading.
vec3 Across(vec3 along)
{
    vec3 side = vec3(along.z, 0.0, -along.x);
    float length2 = dot(side, side);
    return length2 > 1e-12 ? side * inversesqrt(length2) : vec3(1.0, 0.0, 0.0);
}

void vertex()
{
    int slot = int(position.z + 0.5);
    float t = position.x;
    float across = position.y;
    float width = GraphParams.x;
    vec3 point;
#if defined(ARROW)
    vec3 at = NodeParams(2 * slot).xyz;
    vec3 forward = NodeParams(2 * slot + 1).xyz;
    float forwardLength = length(forward);
    forward = forwardLength > 1e-6 ? forward / forwardLength : vec3(0.0, 0.0, 1.0);
    point = at + forward * ((t - 0.5) * kArrowLength * width) + Across(forward) * (across * kArrowWidth * width);
    point.y += kArrowLift;
    float distance = 0.0;
#elif defined(CATMULL_ROM)
    vec4 p0 = NodeParams(4 * slot);
    vec4 p1 = NodeParams(4 * slot + 1);
    vec4 p2 = NodeParams(4 * slot + 2);
    vec4 p3 = NodeParams(4 * slot + 3);
    float t2 = t * t;
    float t3 = t2 * t;
    vec3 centre = 0.5 * (2.0 * p1.xyz + (p2.xyz - p0.xyz) * t +
                         (2.0 * p0.xyz - 5.0 * p1.xyz + 4.0 * p2.xyz - p3.xyz) * t2 +
                         (3.0 * p1.xyz - p0.xyz - 3.0 * p2.xyz + p3.xyz) * t3);
    vec3 tangent = 0.5 * ((p2.xyz - p0.xyz) + (2.0 * p0.xyz - 5.0 * p1.xyz + 4.0 * p2.xyz - p3.xyz) * (2.0 * t) +
                          (3.0 * p1.xyz - p0.xyz - 3.0 * p2.xyz + p3.xyz) * (3.0 * t2));
    if (dot(tangent, tangent) < 1e-12)
        tangent = p2.xyz - p1.xyz;
    point = centre + Across(tangent) * (across * width);
    // The distances at the curve's ends are the first and last w: linear
    // between them, they meet the neighbouring pieces exactly.
    float distance = mix(p0.w, p3.w, t);
#else
    vec4 start = NodeParams(2 * slot);
    vec4 end = NodeParams(2 * slot + 1);
    point = mix(start.xyz, end.xyz, t) + Across(end.xyz - start.xyz) * (across * width);
    float distance = mix(start.w, end.w, t);
#endif
    gl_Position = ModelViewProjMatrix * vec4(point, 1.0);
    drawColor = ConstantColor;
#ifdef GRAPH_TEXTURED
    pathUv = vec2(across + 0.5, distance * GraphParams.y);
#endif
}

#else

#ifdef GRAPH_TEXTURED
uniform sampler2D s0;
in vec2 pathUv;
#endif
flat in vec4 drawColor;
out vec4 result;

void pixel()
{
    vec4 color = drawColor;
#ifdef GRAPH_TEXTURED
    color *= texture(s0, pathUv);
#endif
    result = color;
}

#endif
