// View and projection builders: the standard left-handed Direct3D 9 layouts
// (row vectors, depth mapped to 0..1, perspective w' = view-space z).
#include "core/math/Matrix.h"

#include "core/math/MathConstants.h"

#include <cmath>

void Matrix::LoadInverseLookAtLH(const Vector& eye, const Vector& target, const Vector& up)
{
    const Vector zAxis = Vector::Normalized3(target - eye);
    // The up vector need not be perpendicular to the view direction, but it must not be parallel
    // to it: the cross product would be zero and leave no x axis.
    const Vector xAxis = Vector::Normalized3(Vector::Cross3(up, zAxis));
    const Vector yAxis = Vector::Normalized3(Vector::Cross3(zAxis, xAxis));
    Set(xAxis, yAxis, zAxis, Vector(eye.x, eye.y, eye.z, 1.0f));
}

void Matrix::LoadLookAtLH(const Vector& eye, const Vector& at, const Vector& up)
{
    const Vector zAxis = Vector::Normalized3(at - eye);
    const Vector xAxis = Vector::Normalized3(Vector::Cross3(up, zAxis));
    const Vector yAxis = Vector::Cross3(zAxis, xAxis);
    // The axes go into columns, the transpose of the camera's rotation, and the dot products in
    // row 3 move the eye to the origin. With the eye at (0, 0, -5) looking at the origin, row 3
    // has z = 5, the target's view depth.
    rows[0] = Vector(xAxis.x, yAxis.x, zAxis.x, 0.0f);
    rows[1] = Vector(xAxis.y, yAxis.y, zAxis.y, 0.0f);
    rows[2] = Vector(xAxis.z, yAxis.z, zAxis.z, 0.0f);
    rows[3] = Vector(-Vector::Dot3(xAxis, eye), -Vector::Dot3(yAxis, eye), -Vector::Dot3(zAxis, eye), 1.0f);
}

void Matrix::LoadPerspectiveLH(float width, float height, float nearZ, float farZ)
{
    // Width and height are measured on the near plane. With planes at 1 and 101, depth is 1.01: z
    // = 1 gives 0, and z = 101 gives (102.01 - 1.01) / 101 = 1.
    const float depth = farZ / (farZ - nearZ);
    Set(Vector(2.0f * nearZ / width, 0.0f, 0.0f, 0.0f), Vector(0.0f, 2.0f * nearZ / height, 0.0f, 0.0f),
        Vector(0.0f, 0.0f, depth, 1.0f), Vector(0.0f, 0.0f, -nearZ * depth, 0.0f));
}

void Matrix::LoadPerspectiveFovLH(float fovDegrees, float aspect, float nearZ, float farZ)
{
    // Half the angle sets the scale, so 90 degrees gives 1; an aspect (width over height) of 2
    // then halves xScale.
    const float yScale = 1.0f / std::tan(fovDegrees * kDegToRad * 0.5f);
    const float xScale = yScale / aspect;
    const float depth = farZ / (farZ - nearZ);
    Set(Vector(xScale, 0.0f, 0.0f, 0.0f), Vector(0.0f, yScale, 0.0f, 0.0f), Vector(0.0f, 0.0f, depth, 1.0f),
        Vector(0.0f, 0.0f, -nearZ * depth, 0.0f));
}

void Matrix::LoadPerspectiveOffCenterLH(float left, float right, float bottom, float top, float nearZ,
                                        float farZ)
{
    const float depth = farZ / (farZ - nearZ);
    // The offsets sit in row 2 so that they grow with z and survive the divide by w. They vanish
    // for a symmetric window.
    Set(Vector(2.0f * nearZ / (right - left), 0.0f, 0.0f, 0.0f),
        Vector(0.0f, 2.0f * nearZ / (top - bottom), 0.0f, 0.0f),
        Vector((left + right) / (left - right), (top + bottom) / (bottom - top), depth, 1.0f),
        Vector(0.0f, 0.0f, -nearZ * depth, 0.0f));
}

void Matrix::LoadOrthoOffCenterLH(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    // Here w stays 1, so the offsets are constants in row 3. For left 0 and right 800, x = 800
    // gives 2 - 1 = 1.
    Set(Vector(2.0f / (right - left), 0.0f, 0.0f, 0.0f), Vector(0.0f, 2.0f / (top - bottom), 0.0f, 0.0f),
        Vector(0.0f, 0.0f, 1.0f / (farZ - nearZ), 0.0f),
        Vector((left + right) / (left - right), (top + bottom) / (bottom - top), nearZ / (nearZ - farZ),
               1.0f));
}
