#include "audio/VideoEngine.h"
#include "bindings/video/VideoBindings.h"
#include "script/binding/LuaBinder.h"

// VideoEngine rows. The engine keeps one player for the whole program;
// scripts reach it through gVideoEngine and never create or delete one.
namespace
{
void Play(VideoEngine&, const char* name, const char* folder, bool fullScreen, bool loop, float volume)
{
    VideoEngine::Play(name, folder, fullScreen, loop, volume);
}

void Stop(VideoEngine&)
{
    VideoEngine::Stop();
}

bool IsPlaying(const VideoEngine&)
{
    return VideoEngine::IsPlaying();
}
} // namespace

void BindVideoEngineClass(LuaModuleScope& module)
{
    // Folder, full screen (frames replace the scene), loop, sound-track volume.
    const luabind::Defaults<const char*, bool, bool, float> playDefaults{{"videos", true, false, 1.0f}};

    LuaClassBinding<VideoEngine> rows(module, "VideoEngine", nullptr, nullptr);
    rows.Method<&Play>("Play", playDefaults);
    rows.Method<&Stop>("Stop");
    rows.Method<&IsPlaying>("IsPlaying");
}
