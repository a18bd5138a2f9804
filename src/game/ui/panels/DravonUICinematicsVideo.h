#pragma once

// The video playback a cinematics panel drives: the program's video engine
// (GetEngineCinematicsVideo), or a test's stand-in. The operations are the
// engine's own: Play starts `name` from `folder` (a second Play replaces the
// first), Stop ends the current video, and IsPlaying holds from Play until
// the end is counted.
//
// Main thread only.
class DravonUICinematicsVideo
{
public:
    virtual ~DravonUICinematicsVideo() = default;

    virtual void Play(const char* name, const char* folder, bool fullScreen, bool loop, float volume) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

// The program's video engine behind the interface.
DravonUICinematicsVideo& GetEngineCinematicsVideo();
