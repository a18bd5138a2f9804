// The weights of a wrapped light, shared by the light passes, the ambient
// cube and the forward materials so that all three light a surface alike.
// With f the cosine between the surface and the direction to the light and w
// the wrap-around factor (how far past the grazing line the lit side
// reaches):
//   front = saturate((f + w) / (1 + w)), back = saturate((w - f) / (1 + w)),
//   middle = saturate(1 - front - back).
// A factor of -1 or less would divide by nothing: the lit side then shrinks
// to the surfaces facing the light head on.

// x front, y middle, z back.
vec3 WrappedLightWeights(float facing, float wrap)
{
    float range = max(1.0 + wrap, 0.001);
    float front = clamp((facing + wrap) / range, 0.0, 1.0);
    float back = clamp((wrap - facing) / range, 0.0, 1.0);
    return vec3(front, clamp(1.0 - front - back, 0.0, 1.0), back);
}
