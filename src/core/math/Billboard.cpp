// Facing (billboard) matrices for sprites and camera-facing entities.
#include "core/math/Matrix.h"

#include <cmath>

namespace
{
// v scaled to length s; v itself when it is too short to have a direction.
Vector ScaledDirection(const Vector& v, float s)
{
    const float length = v.Length3();
    // A cross product of nearly parallel vectors is close to zero, and scaling it would divide by
    // almost nothing. Otherwise (0, 3, 4) with s = 2 is multiplied by 2/5 and becomes (0, 1.2,
    // 1.6).
    return length > 1e-4f ? v * (s / length) : v;
}

// Rows of a rotation about the world Y axis only, keeping the source's
// heading and scales: the ground-aligned facing mode.
void LoadWorldGround(Matrix& out, const Matrix& source, float sx, float sy, float sz)
{
    const Vector xHat = source.rows[0] * (1.0f / sx);
    const float heading = std::atan2(xHat.y, xHat.x);
    // The square root below is never negative, so on its own it would fold X axes with a negative
    // x onto the positive side. The sign puts them back: xHat = (-1, 0, 0) has heading pi, sign
    // -1, and a row 0 that again points along -X.
    const float sign = (heading < -1.5707964f || heading > 1.5707964f) ? -1.0f : 1.0f;
    // The y part is folded into the horizontal length, so a tilt is dropped without shrinking the
    // row: (0.6, 0.8, 0) gives phi 0 and row 0 along +X.
    const float phi = std::atan2(-xHat.z, sign * std::sqrt(xHat.x * xHat.x + xHat.y * xHat.y));
    const float c = std::cos(phi);
    const float s = std::sin(phi);
    out.rows[0] = Vector(c, 0.0f, -s, 0.0f) * sx;
    out.rows[1] = Vector(0.0f, sy, 0.0f, 0.0f);
    out.rows[2] = Vector(s, 0.0f, c, 0.0f) * sz;
    out.rows[3] = source.rows[3];
}
} // namespace

void Matrix::LoadBillboard(const Matrix& source, u32 mode, const Matrix& camera, float offset)
{
    const Vector& axisX = source.rows[0];
    const Vector& axisY = source.rows[1];
    const Vector& position = source.rows[3];
    const float sx = axisX.Length3();
    const float sy = axisY.Length3();
    const float sz = source.rows[2].Length3();
    const Vector toCameraRaw = camera.rows[3] - position;
    const Vector toCamera = toCameraRaw * (1.0f / toCameraRaw.Length3());

    // Work goes into a copy, so rows that a mode does not assign keep the source's values, and
    // `source` or `camera` may be this very matrix, because the references above are still read at
    // the end.
    Matrix result = source;
    switch (mode)
    {
    case kBillboardScreenFull:
        // Takes the camera's own axes whatever the position, so everything in this mode lies
        // parallel. The scales come out right only if the camera's rows have unit length.
        result.rows[0] = camera.rows[0] * sx;
        result.rows[1] = camera.rows[1] * sy;
        result.rows[2] = camera.rows[2] * sz;
        break;
    case kBillboardCameraFull:
        result.rows[2] = toCamera * sz;
        result.rows[0] = ScaledDirection(Vector::Cross3(camera.rows[1], toCamera), sx);
        result.rows[1] = ScaledDirection(Vector::Cross3(camera.rows[0], toCamera), sy);
        break;
    case kBillboardFixX:
        // Row 0 stays fixed. Row 1 must be ready before row 2, which is built from it: with axisX
        // along X and the camera towards +Z, row 1 becomes +Y and row 2 +Z.
        result.rows[1] = ScaledDirection(Vector::Cross3(toCamera, axisX), sy);
        result.rows[2] = ScaledDirection(Vector::Cross3(axisX, result.rows[1]), sz);
        break;
    case kBillboardFixY:
        result.rows[0] = ScaledDirection(Vector::Cross3(toCamera, axisY), sx);
        result.rows[2] = ScaledDirection(Vector::Cross3(result.rows[0], axisY), sz);
        break;
    case kBillboardScreenFixX:
        // Uses the camera's Z row instead of the direction to the camera, so the result depends on
        // how the camera is turned, not on where it stands.
        result.rows[1] = ScaledDirection(Vector::Cross3(camera.rows[2], axisX), sy);
        result.rows[2] = ScaledDirection(Vector::Cross3(axisX, result.rows[1]), sz);
        break;
    case kBillboardScreenFixY:
        result.rows[0] = ScaledDirection(Vector::Cross3(camera.rows[2], axisY), sx);
        result.rows[2] = ScaledDirection(Vector::Cross3(result.rows[0], axisY), sz);
        break;
    case kBillboardCameraOffset:
        // Keeps the orientation but leaves by break, so the shift below still applies; the two
        // cases that return skip it.
        break;
    case kBillboardWorldGround:
        LoadWorldGround(*this, source, sx, sy, sz);
        return;
    default: // kBillboardNone and unknown modes keep the source as it is.
        *this = source;
        return;
    }
    // A positive offset moves towards the camera: from the origin, with the camera at (0, 0, 10)
    // and offset 2, the position becomes (0, 0, 2).
    result.rows[3] = position + toCamera * offset;
    *this = result;
}
