/*
 * Turns the XML text of a light-probe map into the little-endian bytes of its binary file, or into
 * one error message. ConvertProbeMapSource parses the text and hands the top element to a
 * ProbeMapReader, which reads the sides and bounds first, because the layers are checked against
 * them. Each layer's probes become an indexed table and its rows become indices into that table.
 * The image is written in one pass after the last check, so a failed conversion leaves the
 * caller's image as it was. The small parsers at the top are strict: a value must use up its whole
 * word.
 */
#include "ProbeMapConversion.h"

#include "filesystem/checksum/LittleEndian.h"
#include "renderer/lighting/LightProbeMapFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <sstream>
#include <tinyxml.h>

namespace databuild
{
namespace
{
constexpr const char* kProbeMapElement = "LightProbeMap";
constexpr const char* kProbeLayerElement = "Layer";
constexpr const char* kProbeElement = "Probe";
constexpr const char* kProbeRowElement = "Row";
constexpr const char* kProbeSourceSuffix = ".lpd.xml";
constexpr const char* kProbeAllSides = "Color";
constexpr const char* kProbeIdAttribute = "Id";
// In the probe record's order.
constexpr const char* kProbeSideNames[6] = {"NegX", "PosX", "NegY", "PosY", "NegZ", "PosZ"};
// Width and Depth are stored as 16-bit fields, so this limit is what makes the narrowing casts in
// Write lossless.
constexpr u32 kProbeMaxSide = 0xFFFF;

using ProbeRecord = std::array<u8, kLightProbeRecordBytes>;

// One layer as it will be written. `cells` runs row by row, so column x of row z is at z * width +
// x, and each value is an index into this layer's own `probes`.
struct ProbeLayerSource
{
    std::vector<ProbeRecord> probes;
    std::vector<u32> cells;
};

// Splits at any run of white space, line breaks included. A null text, as an absent attribute
// gives, yields no words, so callers need only check the count.
std::vector<std::string> SplitWords(const char* text)
{
    std::vector<std::string> words;
    std::istringstream stream(text != nullptr ? text : "");
    std::string word;
    while (stream >> word)
        words.push_back(word);
    return words;
}

bool ParseProbeUnsigned(const std::string& word, u32 max, u32& out)
{
    // strtoull would skip leading white space and accept a sign, turning "-1" into a huge value,
    // so the first character must be a digit.
    if (word.empty() || word[0] < '0' || word[0] > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(word.c_str(), &end, 10);
    // errno catches a number too large for 64 bits, the end test catches trailing characters as in
    // "12px", and the comparison with `max` comes before the narrowing cast.
    if (errno != 0 || *end != '\0' || value > max)
        return false;
    out = static_cast<u32>(value);
    return true;
}

// `out` is written even when the result is false, so it may be used only after success. The empty
// word needs its own test, since strtof stops at its terminator just as it does after a full
// number. "inf" and "nan" parse without an error and are turned away by isfinite.
bool ParseProbeFloat(const std::string& word, float& out)
{
    errno = 0;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return !word.empty() && errno == 0 && *end == '\0' && std::isfinite(out);
}

// "r g b", each 0 to 255.
bool ParseProbeColour(const char* text, u8* out)
{
    const std::vector<std::string> words = SplitWords(text);
    if (words.size() != 3)
        return false;
    for (size_t channel = 0; channel < 3; ++channel)
    {
        u32 value = 0;
        if (!ParseProbeUnsigned(words[channel], 255, value))
            return false;
        // Channels are stored as they are read, so a bad third number leaves the first two already
        // written; the callers give up on the whole probe then.
        out[channel] = static_cast<u8>(value);
    }
    return true;
}

// False, naming the first attribute of `element` that is not in `known`.
bool OnlyKnownAttributes(const TiXmlElement& element, std::initializer_list<const char*> known,
                         std::string& unknown)
{
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next())
    {
        bool found = false;
        for (const char* name : known)
            found = found || std::string(attribute->Name()) == name;
        if (!found)
        {
            unknown = attribute->Name();
            return false;
        }
    }
    return true;
}

// Text inside an element that holds only elements is a slip of the author.
bool HoldsOnlyElements(const TiXmlElement& element)
{
    for (const TiXmlNode* node = element.FirstChild(); node != nullptr; node = node->NextSibling())
    {
        // XML comments are nodes too but not text, so they may stand between the elements.
        if (node->ToText() != nullptr)
            return false;
    }
    return true;
}

// Reads one map for one conversion. It keeps a reference to the caller's error string, which must
// outlive it; the helpers return false through Fail, which puts the source name before the
// message.
class ProbeMapReader
{
public:
    ProbeMapReader(std::string sourceName, std::string& error)
        : m_source(std::move(sourceName)), m_error(error)
    {
    }

    bool Read(const TiXmlElement& root, std::vector<u8>& image)
    {
        std::string unknown;
        if (!OnlyKnownAttributes(root, {"Width", "Depth", "Bounds"}, unknown))
            return Fail("unknown attribute " + unknown + " of " + kProbeMapElement);
        // The sides must be known before any layer is read: ReadLayer compares its row count with
        // m_depth and each row's length with m_width.
        if (!ReadSide(root, "Width", m_width) || !ReadSide(root, "Depth", m_depth) || !ReadBounds(root))
            return false;
        if (!HoldsOnlyElements(root))
            return Fail(std::string("text inside ") + kProbeMapElement);
        std::vector<ProbeLayerSource> layers;
        for (const TiXmlElement* child = root.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
        {
            if (std::string(child->Value()) != kProbeLayerElement)
                return Fail(std::string("unknown element ") + child->Value() + " in " + kProbeMapElement);
            // Stops at the first surplus layer, before it is read; the comparison after the loop
            // then has only too few layers left to catch.
            if (layers.size() == kLightProbeFileLayers)
                return Fail("more than " + std::to_string(kLightProbeFileLayers) + " layers");
            layers.emplace_back();
            if (!ReadLayer(*child, layers.size() - 1, layers.back()))
                return false;
        }
        if (layers.size() != kLightProbeFileLayers)
            return Fail("a map has " + std::to_string(kLightProbeFileLayers) + " layers, this one " +
                        std::to_string(layers.size()));
        Write(layers, image);
        return true;
    }

private:
    bool Fail(const std::string& what)
    {
        m_error = m_source + ": " + what;
        return false;
    }

    bool ReadSide(const TiXmlElement& root, const char* name, u32& out)
    {
        const std::vector<std::string> words = SplitWords(root.Attribute(name));
        // The parser bounds the value from above only, so zero is refused here. An absent
        // attribute gives no words and fails the count.
        if (words.size() != 1 || !ParseProbeUnsigned(words[0], kProbeMaxSide, out) || out == 0)
            return Fail(std::string(name) + " must be a whole number from 1 to 65535");
        return true;
    }

    bool ReadBounds(const TiXmlElement& root)
    {
        const std::vector<std::string> words = SplitWords(root.Attribute("Bounds"));
        bool parsed = words.size() == 4;
        for (size_t i = 0; parsed && i < 4; ++i)
            parsed = ParseProbeFloat(words[i], m_bounds[i]);
        if (!parsed)
            return Fail("Bounds must be four numbers: minimum x, minimum z, maximum x, maximum z");
        // Equal minimum and maximum pass; only a reversed pair is an error. The order is x, z, x,
        // z, so index 0 pairs with 2 and 1 with 3.
        if (m_bounds[0] > m_bounds[2] || m_bounds[1] > m_bounds[3])
            return Fail("Bounds: a minimum lies above its maximum");
        return true;
    }

    bool ReadLayer(const TiXmlElement& element, size_t index, ProbeLayerSource& layer)
    {
        const std::string where = "layer " + std::to_string(index);
        std::string unknown;
        if (!OnlyKnownAttributes(element, {}, unknown))
            return Fail(where + ": unknown attribute " + unknown);
        if (!HoldsOnlyElements(element))
            return Fail(where + ": text outside a " + kProbeRowElement);
        // Maps a probe's Id to its index in layer.probes. It is made anew for each layer, so the
        // same Id may name different colours in two layers.
        std::map<std::string, u32> ids;
        std::vector<const TiXmlElement*> rows;
        for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
        {
            const std::string kind = child->Value();
            if (kind == kProbeRowElement)
            {
                // Rows are only collected here and resolved after the loop, so a Row may stand
                // before the Probe elements it names.
                rows.push_back(child);
                continue;
            }
            if (kind != kProbeElement)
                return Fail(where + ": unknown element " + kind);
            if (!ReadProbe(*child, where, ids, layer))
                return false;
        }
        if (layer.probes.empty())
            return Fail(where + ": no " + kProbeElement);
        if (rows.size() != m_depth)
            return Fail(where + ": " + std::to_string(rows.size()) + " rows for a depth of " +
                        std::to_string(m_depth));
        for (size_t z = 0; z < rows.size(); ++z)
        {
            std::string ignored;
            if (!OnlyKnownAttributes(*rows[z], {}, ignored))
                return Fail(where + ", row " + std::to_string(z) + ": unknown attribute " + ignored);
            // GetText gives null for an empty Row, which becomes zero cells and fails the width
            // check, as the width is at least 1.
            const std::vector<std::string> cells = SplitWords(rows[z]->GetText());
            if (cells.size() != m_width)
                return Fail(where + ", row " + std::to_string(z) + ": " + std::to_string(cells.size()) +
                            " cells for a width of " + std::to_string(m_width));
            for (const std::string& id : cells)
            {
                const auto found = ids.find(id);
                if (found == ids.end())
                    return Fail(where + ", row " + std::to_string(z) + ": no probe " + id + " in this layer");
                // With "hall" given first and "edge" second, the row "hall edge edge" adds 0, 1,
                // 1.
                layer.cells.push_back(found->second);
            }
        }
        return true;
    }

    bool ReadProbe(const TiXmlElement& element, const std::string& where, std::map<std::string, u32>& ids,
                   ProbeLayerSource& layer)
    {
        std::string unknown;
        if (!OnlyKnownAttributes(element,
                                 {kProbeIdAttribute, kProbeAllSides, kProbeSideNames[0], kProbeSideNames[1],
                                  kProbeSideNames[2], kProbeSideNames[3], kProbeSideNames[4],
                                  kProbeSideNames[5]},
                                 unknown))
            return Fail(where + ": unknown attribute " + unknown + " of a " + kProbeElement);
        const char* id = element.Attribute(kProbeIdAttribute);
        const std::vector<std::string> idWords = SplitWords(id);
        // The count is tested first because `id` is null when the attribute is absent, and
        // comparing with null would be invalid. The comparison refuses an Id with blanks around
        // it, which the split words of a Row could never match.
        if (idWords.size() != 1 || idWords[0] != id)
            return Fail(where + ": a " + kProbeElement + " needs an Id of one word");
        const std::string probeWhere = where + ", probe " + id;
        // The index is taken before the record is appended, so it equals the position the
        // push_back at the end gives it. emplace keeps the first entry and reports a repeated Id
        // through `second`.
        if (!ids.emplace(id, static_cast<u32>(layer.probes.size())).second)
            return Fail(probeWhere + ": the Id is given twice");
        ProbeRecord record{};
        // Tracks which sides were given, since a record's zero bytes cannot show it: "0 0 0" is a
        // valid colour.
        bool sides[6] = {};
        if (const char* all = element.Attribute(kProbeAllSides))
        {
            u8 colour[3];
            if (!ParseProbeColour(all, colour))
                return Fail(probeWhere + ": " + kProbeAllSides + " must be \"r g b\", each 0 to 255");
            for (size_t side = 0; side < 6; ++side)
            {
                std::copy(colour, colour + 3, record.begin() + side * 3);
                sides[side] = true;
            }
        }
        // Runs after Color so that a single side overrides it. With Color="200 165 120" and
        // PosY="235 200 150", side 3 rewrites bytes 9 to 11 and the other five sides keep 200 165
        // 120.
        for (size_t side = 0; side < 6; ++side)
        {
            const char* text = element.Attribute(kProbeSideNames[side]);
            if (text == nullptr)
                continue;
            if (!ParseProbeColour(text, record.data() + side * 3))
                return Fail(probeWhere + ": " + kProbeSideNames[side] + " must be \"r g b\", each 0 to 255");
            sides[side] = true;
        }
        for (size_t side = 0; side < 6; ++side)
        {
            if (!sides[side])
                return Fail(probeWhere + ": no colour for " + kProbeSideNames[side] + " (give " +
                            kProbeAllSides + " or every side)");
        }
        layer.probes.push_back(record);
        return true;
    }

    // Expects checked input and cannot fail. The header holds the probe counts of all layers
    // before the bounds; after it, each layer stores its cells and then its probe records. For a 3
    // by 2 map, a layer's cells take 6 * 4 = 24 bytes.
    void Write(const std::vector<ProbeLayerSource>& layers, std::vector<u8>& image) const
    {
        image.clear();
        AppendLE32(image, kLightProbeFileMagic);
        AppendLE16(image, kLightProbeFileVersion);
        AppendLE16(image, kLightProbeFileLayers);
        AppendLE16(image, static_cast<u16>(m_width));
        AppendLE16(image, static_cast<u16>(m_depth));
        for (const ProbeLayerSource& layer : layers)
            AppendLE32(image, static_cast<u32>(layer.probes.size()));
        for (float bound : m_bounds)
            AppendLEFloat(image, bound);
        for (const ProbeLayerSource& layer : layers)
        {
            for (u32 cell : layer.cells)
                AppendLE32(image, cell);
            for (const ProbeRecord& probe : layer.probes)
                image.insert(image.end(), probe.begin(), probe.end());
        }
    }

    std::string m_source;
    std::string& m_error;
    u32 m_width = 0;
    u32 m_depth = 0;
    float m_bounds[4] = {};
};
} // namespace

bool IsProbeMapSource(const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    // Text that does not parse counts as no probe map, so the answer is false rather than an
    // error.
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    return root != nullptr && std::string(root->Value()) == kProbeMapElement;
}

bool ProbeMapFileName(const std::string& pathInMount, std::string& fileName)
{
    const std::string suffix = kProbeSourceSuffix;
    // The "<=" also refuses a name that is nothing but the suffix. The folder part is kept:
    // "scenes/Hall.lpd.xml" gives "scenes/Hall.lpd".
    if (pathInMount.size() <= suffix.size() ||
        pathInMount.compare(pathInMount.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    fileName = pathInMount.substr(0, pathInMount.size() - 4); // drops ".xml"
    return true;
}

bool ConvertProbeMapSource(const std::string& xml, const std::string& sourceName, std::vector<u8>& image,
                           std::string& error)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    if (root == nullptr || std::string(root->Value()) != kProbeMapElement)
    {
        error = sourceName + ": not a " + kProbeMapElement + " source";
        return false;
    }
    // The reader works on elements owned by `document`, so both stay in this function until the
    // image is complete.
    ProbeMapReader reader(sourceName, error);
    return reader.Read(*root, image);
}
} // namespace databuild
