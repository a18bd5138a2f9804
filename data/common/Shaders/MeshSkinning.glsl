// Skinning shared by the mesh shaders' vertex stages: a point blended from up
// to four bones (blendIndices, blendWeight). Bone n's 3 x 4 matrix (its
// transposed rows) is in registers c66 + 3n .. c68 + 3n; an index beyond the
// palette reads the last bone's registers, never past the register file.
// Include after ShaderConstants.glsl in the vertex stage when SKINNING is set.

in vec4 blendWeight;
in uvec4 blendIndices;

vec3 BoneTransform(uint bone, vec4 p)
{
    int first = 66 + 3 * int(min(bone, uint(MAX_SHADER_SKINNING_BONES - 1)));
    return vec3(dot(vertexRegisters.c[first], p), dot(vertexRegisters.c[first + 1], p),
                dot(vertexRegisters.c[first + 2], p));
}

// The weighted sum of the four bones applied to `p` (w 1 for a position, 0
// for a direction).
vec3 SkinPoint(vec4 p)
{
    return BoneTransform(blendIndices.x, p) * blendWeight.x + BoneTransform(blendIndices.y, p) * blendWeight.y +
           BoneTransform(blendIndices.z, p) * blendWeight.z + BoneTransform(blendIndices.w, p) * blendWeight.w;
}
