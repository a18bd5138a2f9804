/*
 * Turns the text of a mesh source into a MeshSource, one line at a time, and gives up at the first
 * statement that does not hold. ReadMeshSource splits a line into words and hands them to
 * Reader::Read, which picks a handler by the first word; the handlers check their words and append
 * to the shared source. Order matters: the layout precedes the geometry, geometry follows a part,
 * and a material follows a preset and names an earlier part. After the last line Reader::Finish
 * checks what no single line can show and settles the bone count and the skinned flags.
 */
#include "MeshShapes.h"
#include "MeshSource.h"
#include "MeshSourceStatements.h"

#include "scene/animation/MeshHierarchy.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace databuild
{
namespace
{
using meshsource::ParseFloat;
using meshsource::ParseFloats;
using meshsource::ParseSwitch;
using meshsource::ParseUnsigned;
using meshsource::Words;

// 16-bit indices reach this many vertices.
constexpr size_t kMaxVertices = 65536;
// The error text in Cylinder spells out 64, so the two change together.
constexpr u32 kMaxCylinderSides = 64;
// Sizes the weight array in Skin, whose error text spells out "four".
constexpr u32 kMaxInfluences = 4;
constexpr float kWeightTolerance = 1e-3f;

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A '#' starts a comment even inside a word, so "part a#b" names the part "a". Splitting on
// whitespace also drops the carriage return of a CRLF line. A blank or comment-only line gives no
// words.
Words SplitWords(const std::string& line)
{
    Words words;
    std::istringstream in(line.substr(0, line.find('#')));
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Holds the state between statements. It writes straight into the caller's MeshSource, so both
// that and the skeleton must outlive it; the skeleton may be null. After a failure the source
// stays partly filled, and reading is not meant to go on.
class Reader
{
public:
    Reader(const MeshHierarchy* skeleton, MeshSource& source) : m_skeleton(skeleton), m_source(source) {}

    // One statement; false with m_problem set.
    bool Read(const Words& words);
    // The checks of the whole source; false with m_problem set.
    bool Finish();

    std::string m_problem;
    // The line of the "bones" statement, 0 without one.
    int m_bonesLine = 0;
    // ReadMeshSource counts this up for each line; Finish points it back at the "bones" line when
    // that is the one to blame.
    int m_line = 0;

private:
    // Returns false so that a handler can report and leave in one statement.
    bool Fail(const std::string& problem)
    {
        m_problem = problem;
        return false;
    }
    bool Layout(const Words& words);
    bool Bones(const Words& words);
    bool Part(const Words& words);
    bool Box(const Words& words);
    bool Cylinder(const Words& words);
    bool Vertex(const Words& words);
    bool Corners(const Words& words, size_t count, std::vector<u16>& out);
    bool Preset(const Words& words);
    bool Material(const Words& words);
    bool Skinning(const Words& words);
    bool MeshSwitch(const Words& words, u8& value);
    // Reads the bones of a geometry line from words[first] on into `skin`.
    bool Skin(const Words& words, size_t first, MeshSourceVertex& skin);
    bool HasRoomFor(size_t vertices);
    bool InPart(const char* keyword);

    const MeshHierarchy* m_skeleton;
    MeshSource& m_source;
    bool m_layoutGiven = false;
    bool m_bonesGiven = false;
    // Index into m_source.parts, and also the marker of the current section: -1 before the first
    // part and again from each "preset" on, which shuts out geometry until another "part".
    i32 m_part = -1;
    // The vertex the current part's corner numbers count from.
    size_t m_partFirstVertex = 0;
    // Points into the last preset's materials vector, which moves its elements when it grows.
    // Material therefore sets it anew after each push, and Part and Preset clear it.
    MeshSourceMaterial* m_material = nullptr;
    std::set<std::string> m_skinningNames;
    // Means something only while m_usesPalette is true, since 0 is itself a valid index.
    u32 m_highestPaletteIndex = 0;
    bool m_usesPalette = false;
};

// Needs at least one word; the caller skips empty lines. Material statements are tested last, so
// the keywords above them win over any equal name there.
bool Reader::Read(const Words& words)
{
    const std::string& keyword = words[0];
    if (keyword == "layout")
        return Layout(words);
    if (keyword == "bones")
        return Bones(words);
    if (keyword == "part")
        return Part(words);
    if (keyword == "box")
        return Box(words);
    if (keyword == "cylinder")
        return Cylinder(words);
    if (keyword == "v")
        return Vertex(words);
    if (keyword == "tri" || keyword == "edge")
    {
        if (!InPart(keyword.c_str()))
            return false;
        // Both kinds store part-relative corners as mesh-wide indices, but only triangles count
        // towards the part's size.
        const bool triangle = keyword == "tri";
        if (!Corners(words, triangle ? 3 : 2, triangle ? m_source.triangles : m_source.edges))
            return false;
        if (triangle)
            m_source.parts[static_cast<size_t>(m_part)].triangleCount += 1;
        return true;
    }
    if (keyword == "preset")
        return Preset(words);
    if (keyword == "material")
        return Material(words);
    if (keyword == "skinning")
        return Skinning(words);
    if (keyword == "outlines")
        return MeshSwitch(words, m_source.hasOutlines);
    if (keyword == "shadows")
        return MeshSwitch(words, m_source.castsShadows);
    if (keyword == "probes")
        return MeshSwitch(words, m_source.litByLightProbes);
    if (keyword == "contextflag")
        return MeshSwitch(words, m_source.contextFlag40);
    if (meshsource::IsMaterialStatement(keyword))
    {
        if (m_material == nullptr)
            return Fail("\"" + keyword + "\" belongs to a material (a \"material\" line before it)");
        if (!meshsource::ApplyMaterialStatement(words, m_skeleton, *m_material, m_problem))
            return false;
        // The bone must lie within the mesh's bone count, which may not be known yet, so the index
        // is only noted here and Finish compares it.
        if (keyword == "attach")
        {
            m_usesPalette = true;
            m_highestPaletteIndex = std::max<u32>(m_highestPaletteIndex, m_material->material.m_boneIndex);
        }
        return true;
    }
    return Fail("unknown statement \"" + keyword + "\"");
}

bool Reader::Layout(const Words& words)
{
    if (m_layoutGiven)
        return Fail("the layout is given twice");
    // Skin decides by the layout whether a vertex must name a bone. A layout changed after the
    // first vertex would leave earlier vertices checked against other rules.
    if (!m_source.vertices.empty())
        return Fail("the layout comes before the geometry");
    m_layoutGiven = true;
    // Drops the default elements that ReadMeshSource put in; otherwise naming "position" would
    // count as giving it twice.
    m_source.layout.clear();
    static constexpr std::pair<const char*, MeshSourceElement> kNames[] = {
        {"position", MeshSourceElement::Position},
        {"normal", MeshSourceElement::Normal},
        {"texcoord", MeshSourceElement::TexCoord},
        {"skin", MeshSourceElement::Skin},
    };
    for (size_t i = 1; i < words.size(); ++i)
    {
        const auto* found = std::find_if(std::begin(kNames), std::end(kNames),
                                         [&](const auto& entry) { return words[i] == entry.first; });
        if (found == std::end(kNames))
            return Fail("unknown vertex element \"" + words[i] + "\" (position, normal, texcoord, skin)");
        if (m_source.HasElement(found->second))
            return Fail("vertex element \"" + words[i] + "\" is given twice");
        m_source.layout.push_back(found->second);
    }
    if (!m_source.HasElement(MeshSourceElement::Position))
        return Fail("the layout needs \"position\"");
    return true;
}

bool Reader::Bones(const Words& words)
{
    u64 count = 0;
    if (m_bonesGiven)
        return Fail("the bone count is given twice");
    if (words.size() != 2 || !ParseUnsigned(words[1], kMaxMeshSourceBones, count))
        return Fail("\"bones\" is a count from 0 to " + std::to_string(kMaxMeshSourceBones) +
                    " (the shaders skin with at most " + std::to_string(kMaxMeshSourceBones) + " matrices)");
    m_bonesGiven = true;
    // Kept because the count can only be judged against the skeleton and the used bones at the
    // end, when m_line has moved on.
    m_bonesLine = m_line;
    m_source.boneCount = static_cast<u32>(count);
    return true;
}

bool Reader::Part(const Words& words)
{
    if (words.size() != 2)
        return Fail("\"part\" needs one name");
    for (const MeshSourcePart& part : m_source.parts)
    {
        if (part.name == words[1])
            return Fail("part \"" + words[1] + "\" is defined twice");
    }
    MeshSourcePart part;
    part.name = words[1];
    // The triangles vector holds corner indices, three per triangle, so this counts indices: after
    // 12 earlier triangles it is 36.
    part.firstIndex = static_cast<u32>(m_source.triangles.size());
    m_source.parts.push_back(part);
    m_part = static_cast<i32>(m_source.parts.size() - 1);
    // Corner numbers restart at 0 with each part, and a part can't reach the vertices of an
    // earlier one.
    m_partFirstVertex = m_source.vertices.size();
    // Ends the open material, so that a material statement after this line fails instead of
    // changing the last preset.
    m_material = nullptr;
    return true;
}

bool Reader::InPart(const char* keyword)
{
    if (m_part < 0)
        return Fail(std::string("\"") + keyword + "\" belongs to a part (a \"part\" line before it)");
    return true;
}

bool Reader::HasRoomFor(size_t vertices)
{
    // Exactly 65,536 vertices still fit, as the highest index is then 65,535. Callers ask before
    // they append, and the cast to u16 in Corners relies on it.
    if (m_source.vertices.size() + vertices > kMaxVertices)
        return Fail("more than 65,536 vertices (indices are 16-bit)");
    return true;
}

// `first` is the word after the shape's own numbers. Without further words a vertex passes only if
// the layout has no "skin". Otherwise the names become palette indices and the weights become
// bytes, and `skin` serves as the template for the vertices of the shape.
bool Reader::Skin(const Words& words, size_t first, MeshSourceVertex& skin)
{
    const bool skinned = m_source.HasElement(MeshSourceElement::Skin);
    if (words.size() <= first)
    {
        if (skinned)
            return Fail("a vertex of a layout with \"skin\" needs a bone");
        return true;
    }
    if (words[first] != "bone" || words.size() == first + 1)
        return Fail("after the shape's numbers only \"bone NAME [weight NAME weight ...]\" may follow");
    if (!skinned)
        return Fail("bones need \"skin\" in the layout");
    // Counts the words after "bone". "bone A" gives 1 and one influence of full weight; "bone A
    // 0.75 B 0.25" gives 4 and two influences; 3 words leave a bone without its weight and fail
    // below.
    const size_t count = words.size() - first - 1;
    const size_t influences = count == 1 ? 1 : count / 2;
    if (count != 1 && count % 2 != 0)
        return Fail("each of several bones needs its weight");
    if (influences > kMaxInfluences)
        return Fail("at most four bones a vertex");
    // The first entry starts at 1 for the short form "bone A", which gives no weight to parse.
    float weights[kMaxInfluences] = {1.0f};
    float sum = 0.0f;
    for (size_t i = 0; i < influences; ++i)
    {
        const std::string& name = words[first + 1 + 2 * i];
        if (!meshsource::FindPaletteBone(m_skeleton, name, skin.bones[i], m_problem))
            return false;
        for (size_t j = 0; j < i; ++j)
        {
            // Compares palette indices, not names, as the index is what the vertex stores.
            if (skin.bones[j] == skin.bones[i])
                return Fail("bone \"" + name + "\" is given twice");
        }
        if (count > 1 && (!ParseFloat(words[first + 2 + 2 * i], weights[i]) || weights[i] <= 0.0f))
            return Fail("a bone weight is a number above 0");
        sum += weights[i];
        m_usesPalette = true;
        m_highestPaletteIndex = std::max<u32>(m_highestPaletteIndex, skin.bones[i]);
    }
    // Besides catching mistakes, this keeps each product below under 255.5, so that the rounded
    // value fits a byte.
    if (std::fabs(sum - 1.0f) > kWeightTolerance)
        return Fail("the bone weights must sum to 1");
    // Bytes that sum to 255; the rounding's remainder goes to the heaviest.
    int total = 0;
    size_t heaviest = 0;
    for (size_t i = 0; i < influences; ++i)
    {
        // Four weights of 0.25 give 63.75 each, rounded to 64, and total 256. The remainder of -1
        // goes to the first of them, leaving 63, 64, 64, 64.
        skin.weights[i] = static_cast<u8>(std::lround(weights[i] * 255.0f));
        total += skin.weights[i];
        // Strictly greater, so the earliest of equal weights takes the remainder.
        if (weights[i] > weights[heaviest])
            heaviest = i;
    }
    // The remainder is at most 2 either way, while the heaviest of four bones has a byte of about
    // 64 or more, so the result stays within 0 to 255.
    skin.weights[heaviest] = static_cast<u8>(skin.weights[heaviest] + (255 - total));
    skin.skinned = true;
    return true;
}

bool Reader::Box(const Words& words)
{
    float corners[6];
    if (!InPart("box"))
        return false;
    if (!ParseFloats(words, 1, 6, corners))
        return Fail("\"box\" needs min x y z and max x y z");
    for (int axis = 0; axis < 3; ++axis)
    {
        // Equal values fail too, so a box can't be flat. ParseFloat has already refused NaN, which
        // would slip through this comparison.
        if (corners[axis] >= corners[axis + 3])
            return Fail("a box's max must lie above its min on every axis");
    }
    MeshSourceVertex skin;
    if (!Skin(words, 7, skin) || !HasRoomFor(kBoxVertexCount))
        return false;
    // The triangle count comes from how far the index vector grew, so it follows whatever
    // AppendBox adds: 36 new indices count as 12 triangles.
    const size_t before = m_source.triangles.size();
    AppendBox(m_source, corners, corners + 3, skin);
    m_source.parts[static_cast<size_t>(m_part)].triangleCount +=
        static_cast<u32>((m_source.triangles.size() - before) / 3);
    return true;
}

bool Reader::Cylinder(const Words& words)
{
    float numbers[5];
    u64 sides = 0;
    if (!InPart("cylinder"))
        return false;
    // ParseFloats vouches only for the first six words, so the size test must come before words[6]
    // is read. The sides must be a whole number: "8.0" fails.
    if (!ParseFloats(words, 1, 5, numbers) || words.size() < 7 ||
        !ParseUnsigned(words[6], kMaxCylinderSides, sides) || sides < 3)
        return Fail("\"cylinder\" needs base x y z, radius, height and sides (3 to 64)");
    if (numbers[3] <= 0.0f || numbers[4] <= 0.0f)
        return Fail("a cylinder's radius and height must lie above 0");
    MeshSourceVertex skin;
    if (!Skin(words, 7, skin) || !HasRoomFor(CylinderVertexCount(static_cast<u32>(sides))))
        return false;
    const size_t before = m_source.triangles.size();
    AppendCylinder(m_source, numbers, numbers[3], numbers[4], static_cast<u32>(sides), skin);
    m_source.parts[static_cast<size_t>(m_part)].triangleCount +=
        static_cast<u32>((m_source.triangles.size() - before) / 3);
    return true;
}

bool Reader::Vertex(const Words& words)
{
    float numbers[8];
    if (!InPart("v"))
        return false;
    if (!ParseFloats(words, 1, 8, numbers))
        return Fail("\"v\" needs x y z, normal x y z and u v");
    MeshSourceVertex vertex;
    if (!Skin(words, 9, vertex) || !HasRoomFor(1))
        return false;
    std::copy(numbers, numbers + 3, vertex.position);
    std::copy(numbers + 3, numbers + 6, vertex.normal);
    std::copy(numbers + 6, numbers + 8, vertex.uv);
    m_source.vertices.push_back(vertex);
    return true;
}

bool Reader::Corners(const Words& words, size_t count, std::vector<u16>& out)
{
    if (words.size() != count + 1)
        return Fail("\"" + words[0] + "\" needs " + std::to_string(count) + " vertex numbers");
    // Only vertices already defined count, so a corner can't refer to a later line.
    const size_t available = m_source.vertices.size() - m_partFirstVertex;
    for (size_t i = 1; i <= count; ++i)
    {
        u64 number = 0;
        if (!ParseUnsigned(words[i], kMaxVertices, number))
            return Fail("\"" + words[i] + "\" is no vertex number");
        if (number >= available)
            return Fail("vertex " + words[i] + " is not defined (the part has " + std::to_string(available) +
                        " so far)");
        // In a part that starts at vertex 24, "tri 0 1 2" stores 24, 25 and 26. The sum lies below
        // the vertex count and so fits 16 bits.
        out.push_back(static_cast<u16>(m_partFirstVertex + number));
    }
    return true;
}

bool Reader::Preset(const Words& words)
{
    if (words.size() != 2)
        return Fail("\"preset\" needs one name");
    for (const MeshSourcePreset& preset : m_source.presets)
    {
        if (preset.name == words[1])
            return Fail("preset \"" + words[1] + "\" is defined twice");
    }
    m_source.presets.push_back(MeshSourcePreset{words[1], {}});
    // Closes the geometry section; Material takes a part that is still open as a sign that no
    // preset precedes it.
    m_part = -1;
    m_material = nullptr;
    return true;
}

bool Reader::Material(const Words& words)
{
    // A "part" line after a preset reopens geometry, so further materials then need a new "preset"
    // line.
    if (m_source.presets.empty() || m_part >= 0)
        return Fail("a material belongs to a preset (a \"preset\" line before it)");
    if (words.size() != 2)
        return Fail("\"material\" needs the name of a part");
    i32 part = -1;
    for (size_t i = 0; i < m_source.parts.size(); ++i)
    {
        if (m_source.parts[i].name == words[1])
            part = static_cast<i32>(i);
    }
    if (part < 0)
        return Fail("part \"" + words[1] + "\" is not defined on an earlier line");
    MeshSourceMaterial material;
    material.part = part;
    // Defaults that the material statements on the following lines can work on.
    material.material.m_flags = kMeshMaterialCategoryGBuffer;
    material.material.m_cullMode = kMeshSourceCullBackFaces;
    m_source.presets.back().materials.push_back(material);
    m_material = &m_source.presets.back().materials.back();
    return true;
}

bool Reader::Skinning(const Words& words)
{
    if (words.size() < 3)
        return Fail("\"skinning\" needs a name and one switch per material");
    // insert reports whether the name was new, so one call both tests and records it.
    if (!m_skinningNames.insert(words[1]).second)
        return Fail("skinning preset \"" + words[1] + "\" is defined twice");
    MeshSourceSkinning skinning;
    skinning.name = words[1];
    for (size_t i = 2; i < words.size(); ++i)
    {
        u64 value = 0;
        if (!ParseUnsigned(words[i], 255, value))
            return Fail("a skinning switch is a number from 0 to 255 (0: skinned)");
        skinning.switches.push_back(static_cast<u8>(value));
    }
    m_source.skinningPresets.push_back(skinning);
    return true;
}

bool Reader::MeshSwitch(const Words& words, u8& value)
{
    if (words.size() != 2 || !ParseSwitch(words[1], value))
        return Fail("\"" + words[0] + "\" is on or off");
    return true;
}

// Runs once, after the last statement. Besides checking, it completes the source: it sets the
// skinned flags and, without a "bones" line, the bone count.
bool Reader::Finish()
{
    if (m_source.triangles.empty())
        return Fail("no triangles");
    for (const MeshSourcePart& part : m_source.parts)
    {
        if (part.triangleCount == 0)
            return Fail("part \"" + part.name + "\" has no triangles");
    }
    if (m_source.presets.empty())
        return Fail("no shader preset");
    const bool skinned = m_source.HasElement(MeshSourceElement::Skin);
    for (MeshSourcePreset& preset : m_source.presets)
    {
        if (preset.materials.empty())
            return Fail("preset \"" + preset.name + "\" has no materials");
        for (MeshSourceMaterial& material : preset.materials)
        {
            // Waits until here because an "attach" may follow its "material" line on any later
            // line of that material. A material bound to one bone is left without the skinned
            // flag.
            if (skinned && material.material.m_boneIndex == kMeshMaterialNoBone)
                material.material.m_flags |= kMeshMaterialSkinned;
        }
    }
    if (!m_bonesGiven)
    {
        // With neither "bones" nor "skin" in the layout the count is 0, so even palette index 0
        // fails the last check below; an "attach" in such a mesh needs a "bones" line.
        m_source.boneCount = skinned && m_skeleton != nullptr ? m_skeleton->GetPaletteCount() : 0;
        if (m_source.boneCount > kMaxMeshSourceBones)
            return Fail("the skeleton's " + std::to_string(m_source.boneCount) +
                        " palette entries are more than "
                        "the shaders' " +
                        std::to_string(kMaxMeshSourceBones) + " (give \"bones\")");
    }
    // The entity draws with its skeleton's palette; a mesh asking for more
    // matrices than that palette holds would be drawn unskinned.
    const u32 paletteCount = m_skeleton != nullptr ? m_skeleton->GetPaletteCount() : 0;
    // Without a skeleton the palette counts as empty, so only "bones 0" passes.
    if (m_bonesGiven && m_source.boneCount > paletteCount)
    {
        m_line = m_bonesLine;
        return Fail("the mesh has " + std::to_string(m_source.boneCount) +
                    " bones, but the skeleton's palette has " + std::to_string(paletteCount) + " entries");
    }
    // A given count may be smaller than the palette, but must exceed the highest index in use:
    // index 5 needs at least 6 bones. Without a "bones" line m_bonesLine is 0 and the error names
    // no line.
    if (m_usesPalette && m_highestPaletteIndex >= m_source.boneCount)
    {
        m_line = m_bonesLine;
        return Fail("palette index " + std::to_string(m_highestPaletteIndex) + " is used, but the mesh has " +
                    std::to_string(m_source.boneCount) + " bones");
    }
    return true;
}
} // namespace

bool MeshSource::HasElement(MeshSourceElement element) const
{
    return std::find(layout.begin(), layout.end(), element) != layout.end();
}

bool IsMeshSource(const std::string& pathInMount)
{
    // EndsWith also accepts a text equal to the ending, so the second test turns away a path that
    // is nothing but the extension.
    return EndsWith(pathInMount, kMeshSourceExtension) &&
           pathInMount.size() > std::string(kMeshSourceExtension).size();
}

bool ReadMeshSource(const std::string& text, const std::string& sourceName, const MeshHierarchy* skeleton,
                    MeshSource& source, std::string& error)
{
    // Starts from an empty source, so nothing the caller left in it survives, and gives it the
    // layout of a mesh without a "layout" line.
    source = MeshSource();
    source.layout = {MeshSourceElement::Position, MeshSourceElement::Normal, MeshSourceElement::TexCoord};
    Reader reader(skeleton, source);
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw))
    {
        // Counted before blank lines are skipped, so that the number matches the text.
        ++reader.m_line;
        const Words words = SplitWords(raw);
        if (words.empty())
            continue;
        if (!reader.Read(words))
        {
            error = sourceName + ":" + std::to_string(reader.m_line) + ": " + reader.m_problem;
            return false;
        }
    }
    // 0 stands for no line: an error about the whole source reads "name: problem", one that Finish
    // ties to a line "name:12: problem".
    reader.m_line = 0;
    if (!reader.Finish())
    {
        error = sourceName + (reader.m_line > 0 ? ":" + std::to_string(reader.m_line) : std::string()) +
                ": " + reader.m_problem;
        return false;
    }
    return true;
}
} // namespace databuild
