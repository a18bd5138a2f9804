// The video engine's render-thread playback: starting and stopping the
// player, its frames into the three plane textures.
#include "audio/video/OggVideoPlayer.h"
#include "core/log/GameConsole.h"
#include "core/profiler/Profiler.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"
#include "renderer/video/VideoEngine.h"

#include <cstdlib>
#include <cstring>

namespace
{
// One 8-bit channel per plane, one level each.
constexpr u32 kPlaneFormat = d3d::kFormatA8;
constexpr i32 kPlaneLevels = 1;

// A scope of the "VideoDecode" counter, which covers the player's decoding
// and the frame's extraction.
class VideoDecodeScope
{
public:
    VideoDecodeScope() { GetProfiler().BeginCounter(kCounterVideoDecode); }
    ~VideoDecodeScope() { GetProfiler().EndCounter(kCounterVideoDecode); }
    VideoDecodeScope(const VideoDecodeScope&) = delete;
    VideoDecodeScope& operator=(const VideoDecodeScope&) = delete;
};
} // namespace

void VideoEngine::StartVideo(const char* name, const char* folder, bool loop, float volume)
{
    StopCurrent();
    m_player = new OggVideoPlayer();
    m_uploadErrorLogged = false;
    m_player->Open(name[0] != '\0' ? name : nullptr, folder[0] != '\0' ? folder : nullptr, loop, volume);
}

void VideoEngine::StopCurrent()
{
    if (m_player != nullptr)
    {
        m_ended.fetch_add(1, std::memory_order_acq_rel);
        m_player->Close();
        // The sound thread deletes the player once every sound operation
        // queued for it has run.
        m_player->Release();
        m_player = nullptr;
    }
    m_framePresent = false;
    ReleasePlaneTextures();
}

void VideoEngine::UpdateFrame()
{
    if (m_player == nullptr || !m_player->IsActive())
    {
        StopCurrent();
        return;
    }
    bool due = false;
    {
        VideoDecodeScope decoding;
        due = m_player->Update();
    }
    if (!due)
        return;
    const u32 width = m_player->GetFrameWidth();
    const u32 height = m_player->GetFrameHeight();
    if (m_player->IsActive() && width != 0 && height != 0 && m_planes[kPlaneY] == nullptr)
        MakePlaneTextures(width, height);
    const u8* y = nullptr;
    const u8* u = nullptr;
    const u8* v = nullptr;
    i32 yStride = 0;
    i32 chromaStride = 0;
    bool fresh = false;
    {
        VideoDecodeScope decoding;
        fresh = m_player->GetFrame(y, u, v, yStride, chromaStride);
    }
    if (fresh)
        UploadFrame(width, height, y, u, v, yStride, chromaStride);
}

bool VideoEngine::UploadFrame(u32 width, u32 height, const u8* y, const u8* u, const u8* v, i32 yStride,
                              i32 chromaStride)
{
    if (m_planes[kPlaneY] == nullptr)
        MakePlaneTextures(width, height);
    for (RenderingTexture* plane : m_planes)
        if (plane == nullptr || !plane->HasTexture())
            return false;
    // The textures were made for the video's first frame; a later frame of
    // another size is cut to them.
    const u32 lumaWidth = width < m_frameWidth ? width : m_frameWidth;
    const u32 lumaHeight = height < m_frameHeight ? height : m_frameHeight;
    m_textureSet = 0;
    if (!UploadPlane(kPlaneY, lumaWidth, lumaHeight, y, yStride) ||
        !UploadPlane(kPlaneU, lumaWidth / 2, lumaHeight / 2, u, chromaStride) ||
        !UploadPlane(kPlaneV, lumaWidth / 2, lumaHeight / 2, v, chromaStride))
    {
        if (!m_uploadErrorLogged)
            GameConsole::PrintErrorMessage(kChannelRenderer,
                                           "Video frame of %u x %u not shown: a plane is missing or its "
                                           "rows (strides %d, %d) are shorter than the frame",
                                           width, height, yStride, chromaStride);
        m_uploadErrorLogged = true;
        return false;
    }
    m_framePresent = true;
    return true;
}

bool VideoEngine::UploadPlane(u32 plane, u32 width, u32 height, const u8* rows, i32 stride)
{
    const u32 rowBytes = static_cast<u32>(std::abs(static_cast<i64>(stride)));
    if (rows == nullptr || width == 0 || height == 0 || rowBytes < width)
        return false;
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    if (stride > 0)
    {
        device.UploadTextureLevel(m_planes[plane], 0, 0, width, height, rowBytes, rows);
        return true;
    }
    // Rows run upwards in memory: the upload reads them downwards, so they
    // are put in order here first.
    const size_t bytes = static_cast<size_t>(width) * height;
    if (m_staging.size() < bytes)
        m_staging.resize(bytes);
    for (u32 row = 0; row < height; ++row)
        std::memcpy(m_staging.data() + static_cast<size_t>(row) * width,
                    rows + static_cast<std::ptrdiff_t>(row) * stride, width);
    device.UploadTextureLevel(m_planes[plane], 0, 0, width, height, width, m_staging.data());
    return true;
}

void VideoEngine::MakePlaneTextures(u32 width, u32 height)
{
    m_framePresent = false;
    ReleasePlaneTextures();
    const u32 chromaWidth = width / 2;
    const u32 chromaHeight = height / 2;
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    if (chromaWidth == 0 || chromaHeight == 0 || !device.HasDevice())
        return;
    device.CreateTexture(m_planes[kPlaneY], width, height, kPlaneLevels, kPlaneFormat, false, 0);
    device.CreateTexture(m_planes[kPlaneU], chromaWidth, chromaHeight, kPlaneLevels, kPlaneFormat, false, 0);
    device.CreateTexture(m_planes[kPlaneV], chromaWidth, chromaHeight, kPlaneLevels, kPlaneFormat, false, 0);
    m_frameWidth = width;
    m_frameHeight = height;
}

void VideoEngine::ReleasePlaneTextures()
{
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    for (RenderingTexture*& plane : m_planes)
    {
        if (plane == nullptr)
            continue;
        // The device knows its stages by holder address: a stage left naming
        // a deleted holder would skip binding a new one made at the same
        // address.
        for (u32 stage = 0; stage < RenderingDeviceBase::kTextureStages; ++stage)
            if (device.GetBoundTexture(stage) == plane)
                device.SetTexture(stage, nullptr, 0);
        plane->Release();
        plane = nullptr;
    }
    m_frameWidth = 0;
    m_frameHeight = 0;
}

u32 VideoEngine::GetFrameWidth() const
{
    return m_frameWidth;
}

u32 VideoEngine::GetFrameHeight() const
{
    return m_frameHeight;
}
