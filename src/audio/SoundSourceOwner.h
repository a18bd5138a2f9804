#pragma once

// The place, velocity and altitude from which one owner's sounds are heard
// (audio/sources/SoundSource.h).
class SoundSource;

// What the sound side asks of an object sounds play at (entities): its
// sound source, made on first use. Implemented above the sound library;
// the sound entries reach the entity through it.
class SoundSourceOwner
{
public:
    // The owner's source, created from its world matrix when missing.
    virtual SoundSource* GetSoundSource() = 0;
    // Told of every entry play at this owner before the source is taken
    // (the entry name); nothing by default.
    virtual void OnSoundEntryPlay(const char* entryName) { (void)entryName; }

protected:
    virtual ~SoundSourceOwner() = default;
};
