#pragma once
#include "platform/Types.h"

#include <string>
#include <utility>
#include <vector>

// The wave files of the sounds container. Every 16-bit PCM wave is packed with its
// MS-ADPCM "adpcm" twin ("Beep.wav" and "Beep.wav.adpcm"), which the game
// loads in its place; an MS-ADPCM wave is packed as it is. xWMA sources are
// refused: the game parses them but has no decoder to play them.
//
// A wave may also be written as a sound score, "<name>.wav.score" (the
// language of tools/soundscore/SoundScore.h); it becomes "<name>.wav"
// (16-bit PCM) and its twin.
namespace databuild
{
bool IsSoundWaveSource(const std::string& pathInMount);

// The files to pack for one source of the sounds folder, as (path in the
// mount, bytes). False, with `error` naming the source, for a tone that does
// not parse, a wave the game cannot read, or an xWMA wave.
bool ConvertSoundWaveSource(const std::string& bytes, const std::string& pathInMount,
                            const std::string& sourceName,
                            std::vector<std::pair<std::string, std::string>>& files, std::string& error);

// The 16-bit PCM wave a sound score gives.
bool MakeToneWave(const std::string& text, const std::string& sourceName, std::vector<u8>& wave,
                  std::string& error);
} // namespace databuild
