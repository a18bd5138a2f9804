#pragma once
#include "core/math/Matrix.h"

// The sound engine as the engine core and the cameras reach it: its start
// with the configured volumes, its stop, and the 3D listener. Main thread.
class SoundEngine
{
public:
    // Starts the sound worker, hands it the volumes (SFX, music, voice; 0..1)
    // and returns once it has taken them. A running engine answers true.
    bool Start(float sfxVolume, float musicVolume, float voiceVolume);
    // Stops the worker; nothing when it is not running.
    void Stop();
    bool IsRunning() const { return m_running; }

    float GetSfxVolume() const { return m_sfxVolume; }
    float GetMusicVolume() const { return m_musicVolume; }
    float GetVoiceVolume() const { return m_voiceVolume; }
    // New volumes for the worker, in the order SFX, music, voice.
    void SetVolumes(float sfxVolume, float musicVolume, float voiceVolume)
    {
        m_sfxVolume = sfxVolume;
        m_musicVolume = musicVolume;
        m_voiceVolume = voiceVolume;
    }

    // The listener matrix: rows right, up, forward, position.
    void SetListener(const Matrix& listener) { m_listener = listener; }
    const Matrix& GetListener() const { return m_listener; }

private:
    Matrix m_listener = Matrix::ONE;
    bool m_running = false;
    float m_sfxVolume = 0.0f;
    float m_musicVolume = 0.0f;
    float m_voiceVolume = 0.0f;
};

// The program's sound engine.
SoundEngine& GetSoundEngine();
