#pragma once

// Full-screen video playback. Set up once by the engine core's start and
// closed at its close. Main thread.
class VideoEngine
{
public:
    static void Init();
    // Nothing when it never started.
    static void Close();
    static bool IsInitialised();
};
