#include "rendercore/TextureJobs.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "rendercore/TextureFileHeader.h"
#include "rendercore/device/RenderJobs.h"
#include "rendercore/device/TextureReferenceJobs.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace
{
struct JobLog
{
    std::atomic<bool> recording{false};
    std::mutex lock;
    std::vector<RecordedTextureJob> jobs;
};

JobLog& TheJobLog()
{
    static JobLog s_log;
    return s_log;
}

bool IsRecording()
{
    return TheJobLog().recording.load(std::memory_order_acquire);
}

void Record(RecordedTextureJob&& job)
{
    JobLog& log = TheJobLog();
    std::lock_guard<std::mutex> guard(log.lock);
    log.jobs.push_back(std::move(job));
}

void RecordTextureChange(RecordedTextureJob::Kind kind, const RenderingTexture* texture)
{
    if (!IsRecording())
        return;
    RecordedTextureJob job;
    job.kind = kind;
    if (texture)
        job.texture = *texture;
    Record(std::move(job));
}
} // namespace

VornexRendererReorderedTextureCreationJob::VornexRendererReorderedTextureCreationJob(
    u32 creationValue, u8* block, u32 blockSize, RenderingTexture* existing)
    : m_creationValue(creationValue), m_block(block), m_blockSize(blockSize), m_existing(existing)
{
}

VornexRendererReorderedTextureCreationJob::~VornexRendererReorderedTextureCreationJob()
{
    MemFree(m_block);
}

RenderingTexture* VornexRendererReorderedTextureCreationJob::PostAndWait()
{
    TextureFileHeader header;
    bool valid = m_block && m_blockSize >= kTextureHeaderSize;
    if (valid)
    {
        ReadTextureFileHeader(m_block, header);
        valid = header.Fits(m_blockSize - kTextureHeaderSize);
    }
    RenderingTexture* texture = nullptr;
    if (!valid)
        GameConsole::PrintErrorMessage(kChannelEngine, "Texture block of %u bytes is not a valid texture",
                                       m_blockSize);
    else if ((texture = m_existing ? m_existing : new RenderingTexture) != nullptr)
    {
        texture->width = header.width;
        texture->height = header.height;
        texture->format = header.format;
        texture->levels = header.levelCount;
        texture->creationValue = m_creationValue;
        texture->hasData = true;
    }

    if (IsRecording())
    {
        RecordedTextureJob job;
        job.kind = RecordedTextureJob::Kind::CreateFromFileBlock;
        if (texture)
            job.texture = *texture;
        job.blockSize = m_blockSize;
        if (m_block)
        {
            const u32 headerBytes = m_blockSize < kTextureHeaderSize ? m_blockSize : kTextureHeaderSize;
            job.header.assign(m_block, m_block + headerBytes);
        }
        if (valid)
        {
            const u8* largest = m_block + kTextureHeaderSize + header.PrefixBytes(header.levelCount - 1u);
            job.largestLevel.assign(largest, largest + header.levels[header.levelCount - 1].faceBytes);
        }
        Record(std::move(job));
    }

    // The block is the job's from construction on, whatever the outcome.
    MemFree(m_block);
    m_block = nullptr;
    return texture;
}

VornexRendererTextureCreationJob::VornexRendererTextureCreationJob(u32 width, u32 height, u32 levels,
                                                                   u32 format, bool creationSwitch,
                                                                   u8* pixels, u32 bytes,
                                                                   RenderingTexture* existing)
    : m_width(width), m_height(height), m_levels(levels), m_format(format), m_creationSwitch(creationSwitch),
      m_pixels(pixels), m_bytes(bytes), m_existing(existing)
{
}

VornexRendererTextureCreationJob::~VornexRendererTextureCreationJob()
{
    MemFree(m_pixels);
}

RenderingTexture* VornexRendererTextureCreationJob::PostAndWait()
{
    const u64 bytesPerPixel = m_format == kTextureFormatA8 ? 1 : 4;
    const bool valid = m_pixels && m_width != 0 && m_height != 0 && m_levels >= 1 &&
                       u64(m_width) * m_height * bytesPerPixel <= m_bytes;
    RenderingTexture* texture = nullptr;
    if (!valid)
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Texture pixels (%ux%u, %u bytes) are not a valid texture", m_width,
                                       m_height, m_bytes);
    else if ((texture = m_existing ? m_existing : new RenderingTexture) != nullptr)
    {
        texture->width = m_width;
        texture->height = m_height;
        texture->format = m_format;
        texture->levels = m_levels;
        texture->creationValue = m_creationSwitch ? 1 : 0;
        texture->hasData = true;
    }

    if (IsRecording())
    {
        RecordedTextureJob job;
        job.kind = RecordedTextureJob::Kind::CreateFromPixels;
        if (texture)
            job.texture = *texture;
        job.blockSize = m_bytes;
        job.name = m_name;
        if (m_pixels)
            job.largestLevel.assign(m_pixels, m_pixels + m_bytes);
        Record(std::move(job));
    }

    MemFree(m_pixels);
    m_pixels = nullptr;
    return texture;
}

void PostTextureDeletion(RenderingTexture* texture)
{
    if (!texture)
        return;
    // Recorded at posting, so the log keeps posting order whichever thread
    // runs the job.
    RecordTextureChange(RecordedTextureJob::Kind::Delete, texture);
    RenderJobs::PostTextureDeletion(texture, false);
}

void PostTextureUnloadData(RenderingTexture* texture)
{
    if (!texture)
        return;
    // The resource side's view changes at once; the job orders the unload
    // among the texture's other render-side work.
    texture->hasData = false;
    RecordTextureChange(RecordedTextureJob::Kind::Unload, texture);
    if (auto* job = new VornexRendererTextureUnloadDataJob(texture))
        job->Post(false);
}

namespace TextureJobLog
{
void SetRecording(bool on)
{
    TheJobLog().recording.store(on, std::memory_order_release);
}

std::vector<RecordedTextureJob> Take()
{
    JobLog& log = TheJobLog();
    std::lock_guard<std::mutex> guard(log.lock);
    return std::exchange(log.jobs, {});
}
} // namespace TextureJobLog
