#pragma once

// Tells the sound services where the state they read but do not own lives:
// the configured voice language (localised voices) and the game camera's
// listener altitude (ranges of scene sounds). Called once the engine's
// configuration and sound engine exist.
void LinkSoundSources();
