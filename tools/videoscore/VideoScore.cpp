/*
 * Reads the text of a video score into its settings, answers which bar covers a pixel in a given
 * frame, and converts the whole score to an Ogg file. Parsing goes line by line until a `sound`
 * line, after which all remaining text belongs to the sound score parser. The conversion parses
 * first, then refuses chroma layouts the player cannot show, and only then encodes.
 */
#include "VideoScore.h"

#include <cmath>
#include <sstream>

namespace videoscore
{
// Indexed by the result of BarAt, so a score with `bars 3` shows white, yellow and cyan.
const Rgb kBarColours[kMaxBars] = {
    {255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
    {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0},
};

namespace
{
constexpr const char* kScoreSuffix = ".video";
// Every score encodes into streams of these numbers: the built files do not
// change from one build to the next.
constexpr i32 kStreamSerialNumber = 0x56494445;

bool Fail(std::string& error, const std::string& sourceName, int line, const std::string& what)
{
    error = sourceName + ":" + std::to_string(line) + ": " + what;
    return false;
}

// Reads the statement's values, all of them whole numbers from `low` to
// `high`, and nothing after them.
bool ReadWholeNumbers(std::istringstream& words, u32* values, u32 count, u32 low, u32 high)
{
    for (u32 i = 0; i < count; ++i)
    {
        std::string word;
        // Digits only, so signs and fractions are refused. Nine digits reach at most 999,999,999,
        // which fits a u32 and keeps std::stoul from throwing.
        if (!(words >> word) || word.empty() || word.size() > 9 ||
            word.find_first_not_of("0123456789") != std::string::npos)
            return false;
        values[i] = static_cast<u32>(std::stoul(word));
        if (values[i] < low || values[i] > high)
            return false;
    }
    std::string rest;
    return !(words >> rest);
}

bool ReadSeconds(std::istringstream& words, float& seconds)
{
    std::string word;
    std::string rest;
    if (!(words >> word) || (words >> rest))
        return false;
    std::istringstream number(word);
    double value = 0;
    // The eof test refuses a word with something left after the number, such as "1.5x".
    if (!(number >> value) || !number.eof() || !std::isfinite(value) || value < 0.1 || value > 60.0)
        return false;
    seconds = static_cast<float>(value);
    return true;
}

// Returns false both for an unknown keyword and for a bad value; the caller's one message covers
// both. A refused value may already be stored in `score`, so the score is not to be used after a
// failure.
bool ParseStatement(const std::string& keyword, std::istringstream& words, VideoScore& score)
{
    u32 values[2] = {};
    if (keyword == "size")
    {
        // Read into `values` first, so that a bad height does not leave a new width behind.
        if (!ReadWholeNumbers(words, values, 2, 16, 1024) || values[0] % 16 != 0 || values[1] % 16 != 0)
            return false;
        score.width = values[0];
        score.height = values[1];
        return true;
    }
    if (keyword == "length")
        return ReadSeconds(words, score.length);
    if (keyword == "chroma")
    {
        // The range alone would let 430 through; the chain below accepts just the three layouts.
        if (!ReadWholeNumbers(words, values, 1, 420, 444))
            return false;
        if (values[0] == 420)
            score.chroma = ChromaLayout::k420;
        else if (values[0] == 422)
            score.chroma = ChromaLayout::k422;
        else if (values[0] == 444)
            score.chroma = ChromaLayout::k444;
        else
            return false;
        return true;
    }
    struct Setting
    {
        const char* name;
        u32* value;
        u32 low;
        u32 high;
    };
    const Setting settings[] = {
        {"fps", &score.fps, 1, 60},
        {"bars", &score.bars, 1, kMaxBars},
        {"scroll", &score.scroll, 0, 64},
        {"quality", &score.quality, 0, 63},
    };
    for (const Setting& setting : settings)
    {
        if (keyword == setting.name)
            return ReadWholeNumbers(words, setting.value, 1, setting.low, setting.high);
    }
    return false;
}
} // namespace

u32 VideoScore::FrameCount() const
{
    // Rounds to the nearest frame, halves upwards: 2.5 s at 25 fps is 62.5, so 63 frames. A video
    // has at least one frame, even 0.1 s at 1 fps.
    const double frames = std::round(static_cast<double>(length) * fps);
    return frames < 1.0 ? 1u : static_cast<u32>(frames);
}

u32 VideoScore::BarAt(u32 frame, u32 x) const
{
    if (width == 0 || bars == 0)
        return 0;
    // The bars move left by `scroll` pixels a frame and wrap around. With width 320, 8 bars and
    // scroll 4, column 300 of frame 10 becomes 340 % 320 = 20, which lies in bar 0.
    const u64 shifted = (static_cast<u64>(x) + static_cast<u64>(frame) * scroll) % width;
    const u32 barWidth = width / bars;
    const u32 bar = barWidth == 0 ? 0 : static_cast<u32>(shifted / barWidth);
    // The last bar takes the columns left over by the division: 7 bars in 320 are 45 wide and
    // cover 315, so columns 315 to 319 would be bar 7 and become bar 6.
    return bar < bars ? bar : bars - 1;
}

bool ParseVideoScore(const std::string& text, const std::string& sourceName, VideoScore& score,
                     std::string& error)
{
    score = VideoScore();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword))
            continue;
        if (keyword == "sound")
        {
            std::string rest;
            if (words >> rest)
                return Fail(error, sourceName, number, "'sound' stands alone on its line");
            // The sound score keeps the video score's line numbers in its
            // messages.
            std::string soundText(static_cast<size_t>(number), '\n');
            std::string soundLine;
            while (std::getline(lines, soundLine))
                soundText += soundLine + "\n";
            if (!soundscore::ParseSoundScore(soundText, sourceName, score.sound, error))
                return false;
            score.hasSound = true;
            break;
        }
        if (!ParseStatement(keyword, words, score))
            return Fail(error, sourceName, number, "'" + keyword + "': unknown, or a value out of range");
    }
    // `size` sets width and height together, so testing the width is enough.
    if (score.width == 0 || score.length <= 0.0f)
        return Fail(error, sourceName, number, "a video score needs a size and a length");
    return true;
}

bool ConvertVideoScore(const std::string& text, const std::string& sourceName, std::vector<u8>& file,
                       std::string& error)
{
    VideoScore score;
    if (!ParseVideoScore(text, sourceName, score, error))
        return false;
    // Only this conversion is limited to 4:2:0; the parser and EncodeOggVideo handle the other two
    // layouts as well.
    if (score.chroma != ChromaLayout::k420)
    {
        error = sourceName + ": chroma " + (score.chroma == ChromaLayout::k422 ? "422" : "444") +
                ": the game's video player plays 4:2:0 pictures only";
        return false;
    }
    if (!EncodeOggVideo(score, kStreamSerialNumber, file, error))
    {
        error = sourceName + ": " + error;
        return false;
    }
    return true;
}

bool IsVideoScore(const std::string& pathInMount)
{
    return soundscore::HasSourceSuffix(pathInMount, kScoreSuffix);
}

// Cuts by length alone, so it expects a path that IsVideoScore has accepted.
std::string VideoScoreFileName(const std::string& pathInMount)
{
    return pathInMount.substr(0, pathInMount.size() - std::string(kScoreSuffix).size());
}
} // namespace videoscore
