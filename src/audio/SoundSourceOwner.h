#pragma once

// An emitter of the sound subsystem: the position, velocity and altitude
// from which one owner's sounds are heard. Callers hold only its address; the
// object lives on the sound thread from its creation on.
class SoundSource;

// What the sound side asks of an object sounds play at (entities): its
// emitter, made on first use. Implemented above the sound library; the sound
// entries reach the entity through it.
class SoundSourceOwner
{
public:
    // The owner's emitter, created from its world matrix when missing. Null
    // while the sound engine makes none.
    virtual SoundSource* GetSoundSource() = 0;
    // Told of every entry play at this owner before the source is taken
    // (the entry name); nothing by default.
    virtual void OnSoundEntryPlay(const char* entryName) { (void)entryName; }

protected:
    virtual ~SoundSourceOwner() = default;
};
