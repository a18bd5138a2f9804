/*
 * Forwards the playback interface to the global video engine through one shared adapter that holds
 * no state.
 */
#include "game/ui/panels/DravonUICinematicsVideo.h"

#include "renderer/video/VideoEngine.h"

namespace
{
class CinematicsEngineVideo final : public DravonUICinematicsVideo
{
public:
    void Play(const char* name, const char* folder, bool fullScreen, bool loop, float volume) override
    {
        GetVideoEngine().Play(name, folder, fullScreen, loop, volume);
    }
    void Stop() override { GetVideoEngine().Stop(); }
    bool IsPlaying() const override { return GetVideoEngine().IsPlaying(); }
};
} // namespace

DravonUICinematicsVideo& GetEngineCinematicsVideo()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static CinematicsEngineVideo s_video;
    return s_video;
}
