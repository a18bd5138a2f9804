#pragma once
#include "platform/audio/AudioVoiceLayer.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A voice in the recording layer: what it was made with and what it was told.
// The layer hands its address out as the opaque voice handle (the output's
// own voice type stays undefined here, as it is the real output's).
struct RecordedVoice
{
    platform::AudioFormat Format;
    bool Music = false;
    bool Playing = false;
    u32 BuffersQueued = 0;
    float Volume = 1.0f;
    float FrequencyRatio = 1.0f;
    // The last output matrix set (matrix[out * sources + in]), empty until
    // one is.
    std::vector<float> OutputMatrix;
    // Creation order in the layer: the voice's row in Journal::Heard.
    u32 Index = 0;
    // Copies of the queued buffers, oldest first, with their end flags.
    std::deque<std::pair<std::vector<u8>, bool>> Queue;
    // Where each queued buffer's bytes live: the caller must keep them as
    // they were until they are played (checked by Drain).
    std::deque<const u8*> QueuedData;
    // Sample frames Drain played (whole frames of the voice's format).
    u64 SamplesPlayed = 0;
};

// An audio output that plays nothing and records every call in order, for
// tests of the sound thread. Voices keep their queued buffers until a test
// says they were played (Drain). Changes after the last Commit are "pending".
// The journal is shared so that a test can read it after the engine has
// released the layer. Calls and reads are serialised by the journal's lock.
class RecordingVoiceLayer final : public platform::AudioVoiceLayer
{
public:
    struct Journal
    {
        std::mutex Lock;
        // One line per call: "create", "destroy", "submit", "start", "stop",
        // "exit loop", "volume 0.5", "ratio 1", "commit".
        std::vector<std::string> Calls;
        u32 Commits = 0;
        u32 Glitches = 0;
        u32 LiveVoices = 0;
        // Buffers whose bytes their owner changed while the voice held them.
        u32 ChangedWhileQueued = 0;
        // Per voice (creation order): the bytes Drain played, in order, and
        // whether its end-of-stream buffer was played.
        std::vector<std::vector<u8>> Heard;
        std::vector<bool> Ended;

        u32 CountCalls(const std::string& prefix)
        {
            std::lock_guard<std::mutex> hold(Lock);
            u32 n = 0;
            for (const std::string& call : Calls)
                n += call.rfind(prefix, 0) == 0 ? 1 : 0;
            return n;
        }
        std::vector<std::string> TakeCalls()
        {
            std::lock_guard<std::mutex> hold(Lock);
            std::vector<std::string> calls;
            calls.swap(Calls);
            return calls;
        }
    };

    explicit RecordingVoiceLayer(std::shared_ptr<Journal> journal) : m_journal(std::move(journal)) {}
    ~RecordingVoiceLayer() override
    {
        for (RecordedVoice* voice : m_voices)
            delete voice;
    }

    u32 GetOutputChannels() const override { return 2; }
    u32 GetOutputSampleRate() const override { return 48'000; }

    static RecordedVoice* Of(platform::AudioVoice* voice) { return reinterpret_cast<RecordedVoice*>(voice); }
    static const RecordedVoice* Of(const platform::AudioVoice* voice)
    {
        return reinterpret_cast<const RecordedVoice*>(voice);
    }

    platform::AudioVoice* CreateVoice(const platform::AudioFormat& format, bool music, float) override
    {
        RecordedVoice* voice = new RecordedVoice();
        voice->Format = format;
        voice->Music = music;
        m_voices.push_back(voice);
        Note("create");
        std::lock_guard<std::mutex> hold(m_journal->Lock);
        ++m_journal->LiveVoices;
        voice->Index = static_cast<u32>(m_journal->Heard.size());
        m_journal->Heard.emplace_back();
        m_journal->Ended.push_back(false);
        return reinterpret_cast<platform::AudioVoice*>(voice);
    }
    void DestroyVoice(platform::AudioVoice* handle) override
    {
        RecordedVoice* voice = Of(handle);
        for (auto it = m_voices.begin(); it != m_voices.end(); ++it)
            if (*it == voice)
            {
                m_voices.erase(it);
                delete voice;
                Note("destroy");
                std::lock_guard<std::mutex> hold(m_journal->Lock);
                --m_journal->LiveVoices;
                return;
            }
    }
    bool SubmitBuffer(platform::AudioVoice* voice, const platform::AudioBuffer& buffer) override
    {
        if (buffer.Data == nullptr || buffer.Bytes == 0)
            return false;
        ++Of(voice)->BuffersQueued;
        Of(voice)->Queue.emplace_back(std::vector<u8>(buffer.Data, buffer.Data + buffer.Bytes),
                                      buffer.EndOfStream);
        Of(voice)->QueuedData.push_back(buffer.Data);
        Note("submit");
        return true;
    }
    void Start(platform::AudioVoice* voice) override
    {
        Of(voice)->Playing = true;
        Note("start");
    }
    void Stop(platform::AudioVoice* voice) override
    {
        Of(voice)->Playing = false;
        Note("stop");
    }
    void ExitLoop(platform::AudioVoice*) override { Note("exit loop"); }
    void SetVolume(platform::AudioVoice* voice, float volume) override
    {
        Of(voice)->Volume = volume;
        Note("volume " + Number(volume));
    }
    void SetFrequencyRatio(platform::AudioVoice* voice, float ratio) override
    {
        Of(voice)->FrequencyRatio = ratio;
        Note("ratio " + Number(ratio));
    }
    void SetOutputMatrix(platform::AudioVoice* voice, u32 sourceChannels, const float* matrix) override
    {
        Of(voice)->OutputMatrix.assign(matrix, matrix + sourceChannels * GetOutputChannels());
        Note("matrix");
    }
    platform::AudioVoiceState GetState(const platform::AudioVoice* voice) const override
    {
        platform::AudioVoiceState state;
        state.BuffersQueued = Of(voice)->BuffersQueued;
        state.SamplesPlayed = Of(voice)->SamplesPlayed;
        return state;
    }
    void Commit() override
    {
        Note("commit");
        std::lock_guard<std::mutex> hold(m_journal->Lock);
        ++m_journal->Commits;
    }
    u32 GetGlitchCount() const override
    {
        std::lock_guard<std::mutex> hold(m_journal->Lock);
        return m_journal->Glitches;
    }

    // Every playing voice plays its oldest queued buffer to its end.
    void Drain()
    {
        for (RecordedVoice* voice : m_voices)
        {
            if (!voice->Playing || voice->Queue.empty())
                continue;
            std::lock_guard<std::mutex> hold(m_journal->Lock);
            const std::vector<u8>& played = voice->Queue.front().first;
            if (std::memcmp(voice->QueuedData.front(), played.data(), played.size()) != 0)
                ++m_journal->ChangedWhileQueued;
            std::vector<u8>& heard = m_journal->Heard[voice->Index];
            heard.insert(heard.end(), played.begin(), played.end());
            if (voice->Queue.front().second)
                m_journal->Ended[voice->Index] = true;
            if (voice->Format.BlockAlign != 0)
                voice->SamplesPlayed += played.size() / voice->Format.BlockAlign;
            voice->Queue.pop_front();
            voice->QueuedData.pop_front();
            --voice->BuffersQueued;
        }
    }

private:
    static std::string Number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
        return text;
    }
    void Note(std::string call)
    {
        std::lock_guard<std::mutex> hold(m_journal->Lock);
        m_journal->Calls.push_back(std::move(call));
    }

    std::shared_ptr<Journal> m_journal;
    std::vector<RecordedVoice*> m_voices;
};
