/*
 * Binds textures to units and keeps a record of each unit's target, address bits, filter and
 * decode switch, so that Bind writes just the sampler parameters that differ. The first Bind makes
 * the samplers through Create, which gives GL and the record the same starting values. Destroy
 * clears the created flag, so a later Bind starts over. Binding and unbinding leave the unit they
 * touched active.
 */
#include "rendercore/gl/GlSamplerUnits.h"

#include "rendercore/gl/GlCore.h"
#include "rendercore/states/DeviceStateTables.h"

GlSamplerUnits::~GlSamplerUnits()
{
    Destroy();
}

void GlSamplerUnits::SelectScratchUnit()
{
    // kScratchUnit is 16, so this selects GL_TEXTURE16, one past the units 0 to 15 that Bind
    // accepts.
    glActiveTexture(GL_TEXTURE0 + kScratchUnit);
}

void GlSamplerUnits::Create()
{
    glGenSamplers(kUnits, m_samplers);
    for (u32 unit = 0; unit < kUnits; ++unit)
    {
        const GLuint sampler = m_samplers[unit];
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, GL_REPEAT);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_SRGB_DECODE_EXT, GL_SKIP_DECODE_EXT);
        glBindSampler(unit, sampler);
        // The record has to match the parameters written above: Bind compares against it, and an
        // entry that differed from GL would suppress a needed write.
        m_targets[unit] = 0;
        m_address[unit] = 0;
        m_filter[unit] = devicestates::kFilterPoint;
        m_decode[unit] = 0;
    }
    m_created = true;
}

void GlSamplerUnits::Bind(u32 unit, u32 target, u32 texture, u32 samplerMode, bool srgbDecode)
{
    if (unit >= kUnits)
        return;
    if (!m_created)
        Create();
    glActiveTexture(GL_TEXTURE0 + unit);
    // A unit has a separate binding point per target, so an old 2-D texture would stay bound
    // beside a new cube texture, and Unbind clears just the recorded target.
    if (m_targets[unit] != 0 && m_targets[unit] != target)
        glBindTexture(m_targets[unit], 0);
    glBindTexture(target, texture);
    m_targets[unit] = target;

    const GLuint sampler = m_samplers[unit];
    const u8 address = static_cast<u8>(samplerMode & 3u);
    if (address != m_address[unit])
    {
        // The XOR has a bit set for each axis that changed: going from 1 (clamp U) to 3 (clamp
        // both) gives 2, so just WRAP_T is written.
        if ((address ^ m_address[unit]) & 1u)
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S,
                                devicestates::SamplerClampsU(samplerMode) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        if ((address ^ m_address[unit]) & 2u)
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T,
                                devicestates::SamplerClampsV(samplerMode) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        m_address[unit] = address;
    }
    const u32 filter = devicestates::SamplerFilterOf(samplerMode);
    if (filter != devicestates::kFilterKeep && filter != m_filter[unit])
    {
        // Linear within the nearest mip level also serves a filter that is neither point nor
        // trilinear.
        GLint magnification = GL_LINEAR;
        GLint minification = GL_LINEAR_MIPMAP_NEAREST;
        if (filter == devicestates::kFilterPoint)
        {
            magnification = GL_NEAREST;
            minification = GL_NEAREST_MIPMAP_NEAREST;
        }
        else if (filter == devicestates::kFilterTrilinear)
        {
            minification = GL_LINEAR_MIPMAP_LINEAR;
        }
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magnification);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minification);
        m_filter[unit] = static_cast<u8>(filter);
    }
    const u8 decode = srgbDecode ? 1 : 0;
    if (decode != m_decode[unit])
    {
        glSamplerParameteri(sampler, GL_TEXTURE_SRGB_DECODE_EXT,
                            srgbDecode ? GL_DECODE_EXT : GL_SKIP_DECODE_EXT);
        m_decode[unit] = decode;
    }
}

void GlSamplerUnits::Unbind(u32 unit)
{
    if (unit >= kUnits || m_targets[unit] == 0)
        return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(m_targets[unit], 0);
    m_targets[unit] = 0;
}

void GlSamplerUnits::Destroy()
{
    if (m_created)
    {
        // Deleting a sampler also unbinds it from its unit in the current context.
        glDeleteSamplers(kUnits, m_samplers);
        for (u32 unit = 0; unit < kUnits; ++unit)
        {
            m_samplers[unit] = 0;
            m_targets[unit] = 0;
        }
        m_created = false;
    }
}
