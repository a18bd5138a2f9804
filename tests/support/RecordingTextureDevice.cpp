/*
 * Fills texture holders and logs each creation as a job, then credits later uploads to the job of
 * the same holder. m_jobs and m_holders gain one entry each per creation under m_lock, so an index
 * found in one fits the other. Take hands out the jobs and empties both lists, so an upload counts
 * only if it arrives before the Take that collects its creation.
 */
#include "support/RecordingTextureDevice.h"

#include "rendercore/RenderingTexture.h"
#include "rendercore/TextureJobs.h"

#include <utility>

RecordingTextureDevice::RecordingTextureDevice()
{
    RenderJobDevice::SetTextureDevice(this);
}

RecordingTextureDevice::~RecordingTextureDevice()
{
    RenderJobDevice::SetTextureDevice(nullptr);
}

std::vector<RecordedTextureJob> RecordingTextureDevice::Take()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_holders.clear();
    return std::exchange(m_jobs, {});
}

void RecordingTextureDevice::CreateTexture(RenderingTexture*& slot, u32 width, u32 height, i32 levels,
                                           u32 format, bool srgb, u8 spare, const char* name)
{
    if (slot == nullptr)
        slot = new RenderingTexture;
    // A height of 0xFFFFFFFF asks for a cube: the holder gets the width for both sides, while the
    // job keeps the height as passed.
    const bool cube = height == 0xFFFFFFFF;
    slot->width = width;
    slot->height = cube ? width : height;
    slot->levels = levels < 1 ? 1u : static_cast<u32>(levels);
    slot->SetHandle(0, 0, format, cube ? 1 : 0, srgb ? 1 : 0, spare);
    RecordedTextureJob job;
    job.texture = {width, height, format, slot->levels, slot->creationValue, srgb};
    job.name = name;
    std::lock_guard<std::mutex> guard(m_lock);
    m_jobs.push_back(std::move(job));
    m_holders.push_back(slot);
}

void RecordingTextureDevice::UploadTextureLevel(RenderingTexture* holder, u32 level, u32 face, u32 width,
                                                u32 height, u32 pitch, const void* data, u32 sourceFormat)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Newest first: a holder created into twice has two entries, and its uploads belong to the
    // later one.
    for (size_t i = m_holders.size(); i-- > 0;)
    {
        if (m_holders[i] != holder)
            continue;
        RecordedTextureJob& job = m_jobs[i];
        ++job.uploads;
        if (level == 0 && face == 0 && pitch != 0)
        {
            // What the level holds: block-compressed rows cover four pixel
            // rows each, so pitch times height would read past the level.
            u32 size = 0;
            u32 levelPitch = 0;
            GetTextureLevelSize(sourceFormat, width, height, size, levelPitch);
            if (size == 0)
                size = pitch * height;
            const u8* bytes = static_cast<const u8*>(data);
            job.largestLevel.assign(bytes, bytes + size);
        }
        return;
    }
}
