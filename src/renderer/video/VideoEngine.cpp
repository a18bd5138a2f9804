// The video engine's main-thread front, the play request's record and the
// render thread's dispatcher.
#include "renderer/video/VideoEngine.h"

#include "core/log/GameConsole.h"

#include <cstring>

namespace
{
VideoEngine g_videoEngine;

// The render side's copies of a play request's texts.
constexpr u32 kNameBufferBytes = VideoEngine::kMaxNameChars + 1;

u32 TextLength(const char* text)
{
    return text != nullptr ? static_cast<u32>(std::strlen(text)) : 0;
}

// Writes `length` bytes of `text` (none when null) and a terminating zero.
void WriteTerminated(RenderTaskWriter& writer, const char* text, u32 length)
{
    if (length != 0)
        writer.Write(text, length);
    writer.Write(u8{0});
}

// Reads a text of `length` bytes and its terminator into `out` (`outSize`
// bytes, at least 1), cut to fit and always terminated; the bytes that do
// not fit are stepped over. False when the record ends first.
bool ReadTerminated(RenderTaskReader& reader, u32 length, char* out, u32 outSize)
{
    if (length >= reader.GetRemaining())
    {
        reader.Skip(reader.GetRemaining() + 1);
        out[0] = '\0';
        return false;
    }
    const u32 kept = length < outSize - 1 ? length : outSize - 1;
    reader.Read(out, kept);
    out[kept] = '\0';
    return reader.Skip(length + 1 - kept);
}
} // namespace

VideoEngine& GetVideoEngine()
{
    return g_videoEngine;
}

// ---- Main thread ---------------------------------------------------------------

RenderTaskWriter VideoEngine::Post(u32 op, u32 payloadBytes)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        &VideoEngine::Dispatch, op, RenderTaskWriter::kPointerBytes + payloadBytes);
    writer.WritePointer(this);
    return writer;
}

void VideoEngine::Init()
{
    Post(kOpInit);
}

void VideoEngine::Shutdown()
{
    if (!RenderTaskStream::HasThread())
        return;
    Post(kOpStop);
    // The stop hands the player to the sound thread: it must have run before
    // the caller stops the sound engine.
    RenderTaskStream::FlushTasks(true);
    Post(kOpShutdown);
}

void VideoEngine::Play(const char* name, const char* folder, bool fullScreen, bool loop, float volume)
{
    const u32 nameLength = TextLength(name);
    const u32 folderLength = TextLength(folder);
    if (nameLength > kMaxNameChars || folderLength > kMaxNameChars)
    {
        GameConsole::PrintErrorMessage(kChannelRenderer,
                                       "Video request refused: a name or folder longer than %u characters",
                                       kMaxNameChars);
        return;
    }
    if (!RenderTaskStream::HasThread())
    {
        GameConsole::PrintWarningMessage(kChannelRenderer,
                                         "Video request for %s dropped: the renderer is not running",
                                         nameLength != 0 ? name : "(no name)");
        return;
    }
    ++m_started;
    m_fullScreen = fullScreen;
    RenderTaskWriter writer = Post(kOpPlay, PlayPayloadBytes(name, folder));
    WritePlayPayload(writer, name, folder, loop, volume);
}

void VideoEngine::Stop()
{
    Post(kOpStop);
}

void VideoEngine::Draw()
{
    Post(kOpDraw);
}

void VideoEngine::Update()
{
    Post(kOpUpdate);
}

// ---- The play request's record -------------------------------------------------

u32 VideoEngine::PlayPayloadBytes(const char* name, const char* folder)
{
    // Loop flag, volume, the two lengths, then both texts terminated.
    return 4 * sizeof(u32) + TextLength(name) + 1 + TextLength(folder) + 1;
}

void VideoEngine::WritePlayPayload(RenderTaskWriter& writer, const char* name, const char* folder, bool loop,
                                   float volume)
{
    const u32 nameLength = TextLength(name);
    const u32 folderLength = TextLength(folder);
    writer.Write(static_cast<u32>(loop ? 1 : 0));
    writer.Write(volume);
    writer.Write(nameLength);
    writer.Write(folderLength);
    WriteTerminated(writer, name, nameLength);
    WriteTerminated(writer, folder, folderLength);
}

bool VideoEngine::ReadPlayPayload(RenderTaskReader& reader, char* name, u32 nameSize, char* folder,
                                  u32 folderSize, bool& loop, float& volume)
{
    if (nameSize == 0 || folderSize == 0)
        return false;
    name[0] = '\0';
    folder[0] = '\0';
    loop = reader.Read<u32>() != 0;
    volume = reader.Read<float>();
    const u32 nameLength = reader.Read<u32>();
    const u32 folderLength = reader.Read<u32>();
    if (reader.IsOverrun())
        return false;
    if (!ReadTerminated(reader, nameLength, name, nameSize))
        return false;
    return ReadTerminated(reader, folderLength, folder, folderSize);
}

// ---- Render thread -------------------------------------------------------------

void VideoEngine::Dispatch(u32 op, RenderTaskReader& reader)
{
    VideoEngine* engine = reader.ReadPointer<VideoEngine>();
    if (engine == nullptr || reader.IsOverrun())
    {
        GameConsole::PrintErrorMessage(kChannelRenderer, "Video operation %u without its engine: ignored",
                                       op);
        return;
    }
    switch (op)
    {
    case kOpInit:
        engine->CreatePipelineObjects();
        break;
    case kOpShutdown:
        engine->ReleasePipelineObjects();
        break;
    case kOpPlay:
    {
        char name[kNameBufferBytes];
        char folder[kNameBufferBytes];
        bool loop = false;
        float volume = 1.0f;
        if (!ReadPlayPayload(reader, name, sizeof(name), folder, sizeof(folder), loop, volume))
        {
            // The main thread counted the request: count it as ended too, or
            // IsPlaying would stay true for ever.
            GameConsole::PrintErrorMessage(kChannelRenderer, "Video play request cut short: ignored");
            engine->StopCurrent();
            engine->m_ended.fetch_add(1, std::memory_order_acq_rel);
            break;
        }
        engine->StartVideo(name, folder, loop, volume);
        break;
    }
    case kOpStop:
        engine->StopCurrent();
        break;
    case kOpDraw:
        engine->DrawFrame();
        break;
    case kOpUpdate:
        engine->UpdateFrame();
        break;
    default:
        GameConsole::PrintErrorMessage(kChannelRenderer, "Unknown video operation %u: ignored", op);
        break;
    }
}
