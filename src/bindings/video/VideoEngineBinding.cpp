#include "bindings/video/VideoBindings.h"
#include "renderer/video/VideoEngine.h"
#include "script/binding/LuaBinder.h"

// VideoEngine rows. The engine is the program's one video engine; scripts
// reach it through gVideoEngine and never create or delete one.
namespace
{
void Play(VideoEngine& engine, const char* name, const char* folder, bool fullScreen, bool loop, float volume)
{
    engine.Play(name, folder, fullScreen, loop, volume);
}

void Stop(VideoEngine& engine)
{
    engine.Stop();
}

bool IsPlaying(const VideoEngine& engine)
{
    return engine.IsPlaying();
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
