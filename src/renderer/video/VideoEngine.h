#pragma once
#include "platform/Types.h"
#include "rendercore/RenderTaskStream.h"

#include <atomic>
#include <vector>

class OggVideoPlayer;
class RenderingPipelineStateBase;
class VertexDeclarationBase;
struct RenderingTexture;

// Video playback: the front that the main thread, the scripts
// (gVideoEngine) and the shell use, and the render thread's side that owns
// the one playing OggVideoPlayer, its three plane textures and the "Video"
// pipeline state.
//
// The main thread only counts and posts: every operation is a deferred call
// (render task 39) of the engine's dispatcher with the operation and the
// engine's address, then the operation's payload. A video is in progress
// from Play until it is counted as ended, so IsPlaying is true at once after
// Play, before the render thread has opened anything; it ends when Stop is
// called, when the next Play replaces it, or at the first Update after the
// player went inactive (its end, or a file that cannot be opened or read).
class VideoEngine
{
public:
    enum Operation : u32
    {
        kOpInit = 0,
        kOpShutdown = 1,
        kOpPlay = 2,
        kOpStop = 3,
        kOpDraw = 4,
        kOpUpdate = 5,
    };
    // Planes: luma, then the two chroma planes (half size both ways).
    enum Plane : u32
    {
        kPlaneY = 0,
        kPlaneU = 1,
        kPlaneV = 2,
        kPlaneCount = 3,
    };

    VideoEngine() = default;
    VideoEngine(const VideoEngine&) = delete;
    VideoEngine& operator=(const VideoEngine&) = delete;

    // ---- Main thread ----
    // Engine start, after the shader manager: the render thread makes the
    // vertex declaration and the "Video" pipeline state.
    void Init();
    // Engine close, while the renderer runs: stops the video, flushes the
    // render thread and releases the pipeline objects.
    void Shutdown();
    // Plays `name`.ogv from the mount `folder` (null or empty: "videos").
    // `fullScreen` is stored at once: frames then replace the scene. A
    // name or folder longer than kMaxNameChars is refused (logged), and so
    // is a request while no render thread runs: neither is counted, since
    // nothing could ever end them.
    void Play(const char* name, const char* folder, bool fullScreen, bool loop, float volume);
    void Stop();
    bool IsPlaying() const { return m_started > m_ended.load(std::memory_order_acquire); }
    bool IsFullScreen() const { return m_fullScreen; }
    // In place of the scene while a full-screen video plays: the frame.
    void Draw();
    // At the end of every frame while a video is in progress: decode and
    // upload what is due, or stop a player that went inactive.
    void Update();

    // ---- Render thread ----
    // A decoded frame is in the plane textures (UI video elements draw
    // only then).
    bool HasFrame() const { return m_framePresent; }
    // The current video's frame size, as its plane textures were made for
    // it at its first due frame; 0 before that and without a video.
    u32 GetFrameWidth() const;
    u32 GetFrameHeight() const;
    // A plane texture (kPlaneY .. kPlaneV); null without a frame size.
    RenderingTexture* GetPlaneTexture(u32 plane) const { return plane < kPlaneCount ? m_planes[plane] : nullptr; }

    // The quad's scale that fits a frame into a viewport keeping its aspect
    // ratio, centred with bars: (m / g, m / f) with f = viewport height /
    // frame height, g = viewport width / frame width, m = min(f, g). (1, 1)
    // for an empty frame or viewport.
    static void ComputeLetterboxScale(u32 viewportWidth, u32 viewportHeight, u32 frameWidth,
                                      u32 frameHeight, float& scaleX, float& scaleY);

    // The record of a play request after the dispatcher's header, and its
    // reading on the render thread; the name and folder are copied out
    // (empty when absent) and cut to the buffers' sizes. False when the
    // record is short.
    static u32 PlayPayloadBytes(const char* name, const char* folder);
    static void WritePlayPayload(RenderTaskWriter& writer, const char* name, const char* folder, bool loop,
                                 float volume);
    static bool ReadPlayPayload(RenderTaskReader& reader, char* name, u32 nameSize, char* folder,
                                u32 folderSize, bool& loop, float& volume);

    // The render side's operations (the dispatcher's targets).
    void StopCurrent();
    void UpdateFrame();
    void DrawFrame();
    // Render thread: puts one decoded frame of `width` x `height` into the
    // plane textures, making them first when they do not exist (once per
    // video); the chroma planes are half size both ways. Strides are bytes
    // from one row to the next and may be negative (rows upwards in
    // memory). False, leaving the frame flag as it was, when there are no
    // textures (no device, or an empty size) or a plane cannot be read
    // (null, or a stride shorter than its row).
    bool UploadFrame(u32 width, u32 height, const u8* y, const u8* u, const u8* v, i32 yStride,
                     i32 chromaStride);

    // Longest name and folder a play request carries (characters).
    static constexpr u32 kMaxNameChars = 259;
    // The device's render phase of video frames: the back buffer, cleared
    // black, written without sRGB encoding (the planes decode to encoded
    // colour). UI video elements draw in it too.
    static constexpr u32 kVideoRenderPhase = 24;

private:
    static void Dispatch(u32 op, RenderTaskReader& reader);
    // Posts a deferred call of Dispatch with `op`, the engine's address and
    // `payloadBytes` more, which the caller writes through the result.
    RenderTaskWriter Post(u32 op, u32 payloadBytes = 0);

    // Render thread.
    void CreatePipelineObjects();
    void ReleasePipelineObjects();
    void StartVideo(const char* name, const char* folder, bool loop, float volume);
    void MakePlaneTextures(u32 width, u32 height);
    void ReleasePlaneTextures();
    bool UploadPlane(u32 plane, u32 width, u32 height, const u8* rows, i32 stride);

    // Render thread.
    OggVideoPlayer* m_player = nullptr;
    RenderingTexture* m_planes[kPlaneCount] = {};
    bool m_framePresent = false;
    u32 m_textureSet = 0;
    // IsPlaying is started > ended: the render thread counts the ends, the
    // main thread the starts.
    std::atomic<u32> m_ended{0};
    u32 m_started = 0;
    bool m_fullScreen = true;
    // Render thread.
    RenderingPipelineStateBase* m_pipelineState = nullptr;
    VertexDeclarationBase* m_declaration = nullptr;
    // The size the plane textures were made for (0 x 0 without them).
    u32 m_frameWidth = 0;
    u32 m_frameHeight = 0;
    // Planes stored bottom-up are copied here top-down before the upload.
    std::vector<u8> m_staging;
    // A frame that could not be uploaded is reported once per video.
    bool m_uploadErrorLogged = false;
};

// The program's video engine (the scripts' gVideoEngine).
VideoEngine& GetVideoEngine();
