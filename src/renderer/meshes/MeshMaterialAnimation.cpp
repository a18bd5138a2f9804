// A material's texture-coordinate transform: the stored mapping, its drift
// over time, and the frames of an animation atlas played in order or at
// random.
#include "renderer/meshes/MeshMaterial.h"

#include <cmath>

namespace
{
enum FrameAnimationMode : u32
{
    kFramesSequential = 0,
    kFramesSequentialBlended = 1,
    kFramesRandom = 2,
    kFramesRandomBlended = 3,
};

// One step of the two multiply-with-carry generators (16-bit value, 16-bit
// carry each); the result joins their values.
u32 NextRandomFrameValue(u32& first, u32& second)
{
    first = 36969u * (first & 0xFFFFu) + (first >> 16);
    second = 18000u * (second & 0xFFFFu) + (second >> 16);
    return (first << 16) + (second & 0xFFFFu);
}

// floor(x) as an integer; 0 for a value no frame count can use (not finite
// or beyond the integers a float holds exactly).
i64 FloorToFrameIndex(float x)
{
    return std::fabs(x) < 1.0e15f ? static_cast<i64>(std::floor(x)) : 0;
}

// x modulo n for n > 0, never negative.
i64 WrapFrameIndex(i64 x, i64 n)
{
    const i64 r = x % n;
    return r < 0 ? r + n : r;
}
} // namespace

void MeshMaterial::SetupFrameAnimation()
{
    if (static_cast<u32>(m_framesAcross) * m_framesDown > 1 && m_frameTime > 0.0f)
    {
        m_flags |= kMeshMaterialFrameAnimation;
        m_frameWidth = 1.0f / static_cast<float>(m_framesAcross);
        m_frameHeight = 1.0f / static_cast<float>(m_framesDown);
        m_frameRate = 1.0f / m_frameTime;
    }
    else
    {
        m_flags &= ~kMeshMaterialFrameAnimation;
    }
}

void MeshMaterial::ComputeUVTransform(Vector& transform, Vector& previous, float& blend, float time,
                                      float randomValue)
{
    blend = 1.0f;
    const u32 frameCount = static_cast<u32>(m_framesAcross) * m_framesDown;
    // A frame flag that came with the data of an atlas of one frame (or none)
    // has nothing to play.
    if ((m_flags & kMeshMaterialFrameAnimation) == 0 || frameCount <= 1)
    {
        float offsetX = m_mappingOffset.x;
        float offsetY = m_mappingOffset.y;
        if ((m_flags & kMeshMaterialDrift) != 0)
        {
            offsetX = std::fmod(time * m_mappingDrift.x + offsetX, 1.0f);
            offsetY = std::fmod(time * m_mappingDrift.y + offsetY, 1.0f);
        }
        transform = Vector(m_mappingScale.x, m_mappingScale.y, offsetX, offsetY);
        previous = Vector(m_mappingScale.x, m_mappingScale.y, 0.0f, 0.0f);
        return;
    }

    const i64 across = m_framesAcross;
    const i64 down = m_framesDown;
    const auto frameTransform = [&](i64 column, i64 row)
    {
        return Vector(m_frameWidth, m_frameHeight, static_cast<float>(column) * m_frameWidth,
                      static_cast<float>(row) * m_frameHeight);
    };
    previous = Vector(m_frameWidth, m_frameHeight, 0.0f, 0.0f);

    if (m_animationMode == kFramesRandom || m_animationMode == kFramesRandomBlended)
    {
        if (time - m_lastFrameChangeTime >= m_frameTime)
        {
            m_previousRandomFrame[0] = m_randomFrame[0];
            m_previousRandomFrame[1] = m_randomFrame[1];
            u32 frame = NextRandomFrameValue(m_randomState, m_randomStateSecond) % (frameCount - 1);
            if (frame >= m_currentRandomFrame)
                ++frame;
            m_currentRandomFrame = frame;
            m_randomFrame[0] = static_cast<u8>(frame % m_framesAcross);
            m_randomFrame[1] = static_cast<u8>(frame / m_framesAcross);
            m_lastFrameChangeTime = time;
        }
        const i64 shift = FloorToFrameIndex(randomValue * 100.0f);
        transform = frameTransform(WrapFrameIndex(m_randomFrame[0] + shift, across),
                                   WrapFrameIndex(m_randomFrame[1] + shift, down));
        if (m_animationMode == kFramesRandomBlended)
        {
            previous = frameTransform(WrapFrameIndex(m_previousRandomFrame[0] + shift, across),
                                      WrapFrameIndex(m_previousRandomFrame[1] + shift, down));
            blend = (time - m_lastFrameChangeTime) * m_frameRate - randomValue;
            if (blend < 0.0f)
                blend += 1.0f;
        }
        return;
    }

    // Sequential (modes 0 and 1; an unknown mode plays as mode 0).
    const float position = (randomValue * 10.0f + time) * m_frameRate;
    const i64 frame = WrapFrameIndex(FloorToFrameIndex(position), across * down);
    transform = frameTransform(frame % across, frame / across);
    if (m_animationMode == kFramesSequentialBlended)
    {
        const i64 before = frame == 0 ? across * down - 1 : frame - 1;
        previous = frameTransform(before % across, before / across);
        blend = std::fmod(position, 1.0f);
    }
}
