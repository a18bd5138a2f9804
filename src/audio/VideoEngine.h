#pragma once
#include "platform/Types.h"

#include <string>

// What a play request asks the decoder to open.
struct VideoPlayRequest
{
    std::string name;
    // The mount the file is read from.
    std::string folder;
    // The stream starts again at its end.
    bool loop = false;
    // Volume of the video's sound track.
    float volume = 1.0f;
};

// Full-screen video playback: one engine-wide player, set up by the engine
// core's start and closed at its close. Main thread.
//
// A video is in progress from Play until it is counted as ended: started
// and ended counts decide IsPlaying, so a request is seen as playing at once,
// before the player has opened anything. A video ends when Stop is called,
// when the next Play replaces it, or at the first Update after its stream
// reported its end (a file that cannot be opened ends that way too).
//
// No decoder is attached yet: the engine records the open request and keeps
// the video in progress until StreamEnded reports its end or it is stopped.
// Nothing is drawn.
class VideoEngine
{
public:
    static void Init();
    // Stops the open video (counting it as ended). Nothing when it never
    // started.
    static void Close();
    static bool IsInitialised();

    // Plays `name` + ".ogv" from the mount `folder` (null or empty:
    // "videos"). `fullScreen` is stored at once: frames then replace the
    // scene. A video still open ends first. An empty name opens nothing and
    // ends at the next Update.
    static void Play(const char* name, const char* folder, bool fullScreen, bool loop, float volume);
    // Ends the open video now; nothing when none is open.
    static void Stop();
    static bool IsPlaying();
    // The full-screen flag of the last Play (set before any Play).
    static bool IsFullScreen();

    // Once per rendered frame while a video is in progress: a video whose
    // stream has ended is closed and counted as ended.
    static void Update();
    // The decoder's report that the open video's stream is over.
    static void StreamEnded();
    // The request of the open video, or null when none is open.
    static const VideoPlayRequest* GetOpenVideo();
};
