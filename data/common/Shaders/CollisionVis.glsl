// The collision surfaces of a mesh, for debug drawing: a checker of world
// cells one unit wide in two colours, tinted by a constant colour.
//
// Vertex constants (CollisionVisVertexPerObject): ModelViewProjMatrix takes
// the model-space position to clip space, ModelMatrix to world space;
// ConstantColor tints the result.
// Pixel constants (CollisionVisPixelPerObject): ColorA and ColorB, the
// checker's two colours.
#include "ShaderConstants.glsl"

#ifdef VERTEX_SHADER

in vec4 position; // w is 1 where the vertex layout gives three components
out vec3 worldPosition;
flat out vec4 tint;

void vertex()
{
    vec4 p = vec4(position.xyz, 1.0);
    gl_Position = CollisionVisVertexPerObject_ModelViewProjMatrix * p;
    worldPosition = (CollisionVisVertexPerObject_ModelMatrix * p).xyz;
    tint = CollisionVisVertexPerObject_ConstantColor;
}

#else

in vec3 worldPosition;
flat in vec4 tint;
out vec4 result;

void pixel()
{
    vec3 cell = floor(worldPosition);
    float parity = mod(cell.x + cell.y + cell.z, 2.0);
    result = mix(CollisionVisPixelPerObject_ColorA, CollisionVisPixelPerObject_ColorB, parity) * tint;
}

#endif
