#pragma once
#include "OggVorbisEncoder.h"

#include <string>
#include <vector>

// Sample sounds as readable text: a sound score lists tones, and the data
// build plays them into PCM and encodes that as Ogg Vorbis. A score is named
// after the file it becomes plus ".score" ("Tone440.ogg.score" becomes
// "Tone440.ogg"). One statement a line, '#' starts a comment:
//
//     rate 44100          samples per second (8,000 to 192,000; 44,100)
//     channels 2          1 or 2 (1)
//     length 12.5         seconds of sound (required; 0.01 to 600)
//     quality 0.4         the encoder's quality, -0.1 to 1 (0.4)
//     sine <start> <length> <frequency> [level] [pan] [end frequency]
//     buzz <start> <length> <frequency> [level] [pan] [end frequency]
//
// A `sine` is a pure tone, a `buzz` the tone with its harmonics up to 4 kHz
// at 1/k of its strength (a reedy, voice-like sound); both reach `level`
// (0 to 1 of full scale; 0.5) at their peak, fade in and out over 10 ms (a
// tenth of a short tone), and glide to the end frequency when one is given.
// Times are seconds; a tone must end within the sound. `pan` goes from -1
// (left only) to 1 (right only), 0 in the middle at full level on both sides;
// mono sounds ignore it. Tones add up; a sum beyond full scale is an error.
namespace soundscore
{
struct ScoreSound
{
    PcmSound pcm;
    float quality = 0.4f;
};

// Plays the score `text` into `sound`. False, with `error` naming the source
// and line, on a statement it does not know, a value out of range or a sum
// beyond full scale.
bool ParseSoundScore(const std::string& text, const std::string& sourceName, ScoreSound& sound,
                     std::string& error);

// The whole conversion: the score's Ogg Vorbis file.
bool ConvertSoundScore(const std::string& text, const std::string& sourceName, std::vector<u8>& file,
                       std::string& error);

// Whether `path` ends in `suffix` with something before it: how the data
// build recognises readable sources by their last extension.
bool HasSourceSuffix(const std::string& path, const std::string& suffix);

// Whether a file inside a data folder is a score, and the file it becomes.
bool IsSoundScore(const std::string& pathInMount);
std::string SoundScoreFileName(const std::string& pathInMount);
} // namespace soundscore
