#pragma once
#include "OggVorbisEncoder.h"
#include "SoundScore.h"

#include <string>
#include <vector>

// Sample videos as readable text: a video score describes moving colour
// bars and, optionally, a sound track written as a sound score; the data
// build encodes the bars as Ogg Theora (Debian's libtheoraenc) and the sound
// as Vorbis in the same Ogg file. A score is named after the file it becomes
// plus ".video" ("Sample.ogv.video" becomes "Sample.ogv"). One statement a
// line, '#' starts a comment:
//
//     size 64 48          frame width and height in pixels, multiples of 16
//                         (16 to 1024 each)
//     fps 24              frames per second (1 to 60)
//     length 2            seconds of picture (required; 0.1 to 60)
//     chroma 420          chroma layout: 420, 422 or 444 (420); the
//                         data build takes 420 only, the layout the
//                         game's player plays
//     bars 8              how many vertical bars (1 to 8; 8), in the order
//                         white, yellow, cyan, green, magenta, red, blue,
//                         black
//     scroll 2            pixels the bars move left each frame (0 to 64; 0)
//     quality 48          the encoder's quality, 0 to 63 (48)
//     sound               the rest of the score is the sound track, a sound
//                         score (see SoundScore.h)
//
// Bars are equally wide (the last one takes the remainder) and wrap around
// as they scroll. Their colours are studio-range Y'CbCr (BT.601) of the
// full-intensity R'G'B' colours below.
namespace videoscore
{
struct Rgb
{
    u8 r = 0;
    u8 g = 0;
    u8 b = 0;
};

// The bar colours, in order.
constexpr u32 kMaxBars = 8;
extern const Rgb kBarColours[kMaxBars];

enum class ChromaLayout : u32
{
    k420 = 0,
    k422 = 2,
    k444 = 3,
};

struct VideoScore
{
    u32 width = 0;
    u32 height = 0;
    u32 fps = 24;
    float length = 0.0f;
    ChromaLayout chroma = ChromaLayout::k420;
    u32 bars = kMaxBars;
    u32 scroll = 0;
    u32 quality = 48;
    bool hasSound = false;
    soundscore::ScoreSound sound;

    // Frames of picture: length x fps, rounded to the nearest frame, at
    // least 1.
    u32 FrameCount() const;
    // The bar (0 .. bars - 1) that column `x` shows in frame `frame`.
    u32 BarAt(u32 frame, u32 x) const;
};

// Reads the score `text`. False, with `error` naming the source and line, on
// a statement it does not know, a value out of range or a faulty sound
// section.
bool ParseVideoScore(const std::string& text, const std::string& sourceName, VideoScore& score,
                     std::string& error);

// Encodes `score` as an Ogg file: the Theora stream first (serial number
// `serialNumber`), then the Vorbis one when the score has a sound track
// (serial number + 1); every stream's first page before any other page,
// then their header pages, then the data pages interleaved by time. The same
// score and serial number give the same bytes. False, with `error` set, when
// an encoder refuses the format.
bool EncodeOggVideo(const VideoScore& score, i32 serialNumber, std::vector<u8>& file, std::string& error);

// The whole conversion, as the data build runs it: the score's Ogg video
// file. False, with `error` naming the source, also for a score whose
// pictures are not 4:2:0 (EncodeOggVideo still encodes those).
bool ConvertVideoScore(const std::string& text, const std::string& sourceName, std::vector<u8>& file,
                       std::string& error);

// Whether a file inside a data folder is a video score, and the file it
// becomes.
bool IsVideoScore(const std::string& pathInMount);
std::string VideoScoreFileName(const std::string& pathInMount);
} // namespace videoscore
