#pragma once
#include "audio/SoundEngine.h"
#include "audio/SoundParamWrapper.h"
#include "audio/engine/SoundCommandIds.h"
#include "core/math/Matrix.h"

#include <cstring>
#include <string>
#include <vector>

// One sound-thread command as its record carries it, decoded field by field
// in the record's order. Fields a command does not carry stay at zero.
struct QueuedSoundCommand
{
    u32 Command = 0;
    // The sounds' id (plays: the new id).
    u32 Id = 0;
    SoundSource* Source = nullptr;
    // Plays: the file; loop files: the text (empty for none).
    std::string Name;
    bool HasName = false;
    std::string SecondName;
    SoundParamWrapper Params;
    // Volumes (channel, master, instance); the zoom factor and ratios go in Value.
    float Volume = 0.0f;
    float Value = 0.0f;
    float FadeTime = 0.0f;
    // The interpolation kind, or the channel filter of pause and resume.
    u32 Flags = 0;
    // Channel commands: the channel word as an i32 (-1: all groups).
    i32 Channel = 0;
    Matrix Listener = Matrix::ONE;
    float ClassVolumes[3] = {};
    // The payload's length as recorded.
    u32 Length = 0;
};

// A test double on the sound engine's command ring: while the engine's worker
// is not running, nothing drains the ring, so a test can take the records
// the code under test queued and read them back as the worker would. Main
// thread; never while the worker runs.
class SoundCommandLog
{
public:
    explicit SoundCommandLog(SoundEngine& engine = GetSoundEngine()) : m_engine(engine) { Clear(); }

    // Forgets what was queued so far.
    void Clear()
    {
        Take();
        m_commands.clear();
    }
    // Every command queued since the last Clear, in order.
    const std::vector<QueuedSoundCommand>& All()
    {
        Take();
        return m_commands;
    }
    std::vector<QueuedSoundCommand> Of(u32 command)
    {
        std::vector<QueuedSoundCommand> matching;
        for (const QueuedSoundCommand& queued : All())
            if (queued.Command == command)
                matching.push_back(queued);
        return matching;
    }
    u32 Count(u32 command) { return static_cast<u32>(Of(command).size()); }

    // Decodes the record at the ring's read cursor.
    static QueuedSoundCommand Decode(CommandBuffer& ring)
    {
        QueuedSoundCommand out;
        out.Command = ring.ReadId();
        out.Length = ring.ReadLength();
        u64 owner = 0;
        switch (out.Command)
        {
        case kSoundCommandSetListener:
        {
            float m[16] = {};
            ring.Read(m, sizeof(m));
            for (int row = 0; row < 4; ++row)
                out.Listener[row] = Vector(m[row * 4], m[row * 4 + 1], m[row * 4 + 2], m[row * 4 + 3]);
            break;
        }
        case kSoundCommandSetSceneZoomCorrection:
            ring.ReadValue(out.Value);
            break;
        case kSoundCommandApplyVolumes:
            ring.Read(out.ClassVolumes, sizeof(out.ClassVolumes));
            break;
        case kSoundCommandSetChannelVolume:
        case kSoundCommandSetChannelFrequency:
            ring.ReadValue(out.Channel);
            ring.ReadValue(out.Command == kSoundCommandSetChannelVolume ? out.Volume : out.Value);
            ring.ReadValue(out.FadeTime);
            ring.ReadValue(out.Flags);
            break;
        case kSoundCommandSetMasterVolume:
            ring.ReadValue(out.Volume);
            ring.ReadValue(out.FadeTime);
            ring.ReadValue(out.Flags);
            break;
        case kSoundCommandPlay:
        {
            u32 secondLength = 0;
            u32 fileLength = 0;
            ring.ReadValue(out.Id);
            ring.ReadValue(out.Params);
            ring.ReadValue(secondLength);
            ring.ReadValue(fileLength);
            out.SecondName.assign(reinterpret_cast<const char*>(ring.ReadCursor()), secondLength);
            ring.SkipRead(secondLength);
            // The file name is stored with its terminator.
            out.Name.assign(reinterpret_cast<const char*>(ring.ReadCursor()), fileLength);
            out.HasName = ring.ReadRemaining() == fileLength + 1 && ring.ReadCursor()[fileLength] == '\0';
            break;
        }
        case kSoundCommandStop:
            ring.ReadValue(out.Id);
            ring.ReadValue(owner);
            ring.ReadValue(out.FadeTime);
            break;
        case kSoundCommandExitLoop:
            ring.ReadValue(out.Id);
            ring.ReadValue(owner);
            break;
        case kSoundCommandPause:
        case kSoundCommandResume:
            ring.ReadValue(out.Id);
            ring.ReadValue(owner);
            ring.ReadValue(out.FadeTime);
            ring.ReadValue(out.Flags);
            break;
        case kSoundCommandSetVolume:
        case kSoundCommandSetFrequencyRatio:
            ring.ReadValue(out.Id);
            ring.ReadValue(owner);
            ring.ReadValue(out.Command == kSoundCommandSetVolume ? out.Volume : out.Value);
            ring.ReadValue(out.FadeTime);
            ring.ReadValue(out.Flags);
            break;
        case kSoundCommandSetLoopFile:
        {
            u32 length = 0;
            ring.ReadValue(out.Id);
            ring.ReadValue(length);
            out.HasName = length != 0;
            if (length != 0)
                out.Name.assign(reinterpret_cast<const char*>(ring.ReadCursor()), length - 1);
            break;
        }
        case kSoundCommandStopChannel:
            ring.ReadValue(out.Channel);
            ring.ReadValue(out.FadeTime);
            break;
        default:
            break;
        }
        out.Source = reinterpret_cast<SoundSource*>(owner);
        return out;
    }

private:
    void Take()
    {
        CommandBuffer& ring = m_engine.Ring();
        while (ring.BeginRead())
        {
            m_commands.push_back(Decode(ring));
            ring.EndRead();
        }
        ring.PublishReadOffset();
    }

    SoundEngine& m_engine;
    std::vector<QueuedSoundCommand> m_commands;
};
