#pragma once
#include "platform/Types.h"

class Sequence;

// What the sequence system asks of the game above it: news of starts and
// stops, and the cinematics screen on which the skip prompt shows. The shell
// implements it (through the game delegate) and installs it on the system;
// every default is what the system needs when there is no game or no such
// screen. Main thread.
class SequenceListener
{
public:
    virtual ~SequenceListener() = default;

    virtual void OnSequenceStarted(Sequence* sequence) { (void)sequence; }
    virtual void OnSequenceStopped(Sequence* sequence) { (void)sequence; }

    // The running game state's cinematics screen exists; without it the
    // prompt's screen steps are left out.
    virtual bool HasCinematicsScreen() { return false; }
    // `text` is zero-terminated UTF-16.
    virtual void SetTextBoxForCinematicTool(const char* tool, const unichar* text)
    {
        (void)tool;
        (void)text;
    }
    virtual void ApplyPresetToCinematicTool(const char* tool, const char* preset, float seconds)
    {
        (void)tool;
        (void)preset;
        (void)seconds;
    }
    virtual void HideCinematicTools() {}
};
