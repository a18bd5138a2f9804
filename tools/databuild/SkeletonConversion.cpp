/*
 * Reads a text skeleton, one bone per line, into a MeshHierarchy and attaches it to the mesh
 * template it lies beside. AttachSkeleton finds the file, and ReadSkeletonSource checks each line
 * through ParseLine and then the rules between lines: unique names, parents first, palette indices
 * without gaps. Only with the bones in place is the template's animation tree parsed into the same
 * hierarchy, and its node count compared with what the definition wrote. The mesh receives the
 * hierarchy after every check has passed.
 */
#include "SkeletonConversion.h"

#include "core/math/Matrix.h"
#include "core/math/Quaternion.h"
#include "reflection/xml/XMLNesting.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/templates/MeshTemplate.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <tinyxml.h>
#include <vector>

namespace databuild
{
namespace
{
constexpr const char* kTemplateExtension = ".template";
constexpr const char* kNone = "-";
// Palette indices are stored in a signed byte.
constexpr int kMaxPaletteIndex = 127;

struct SourceBone
{
    std::string name;
    std::string parent;
    // -1 marks a bone that has no palette entry.
    int palette = -1;
    int flags = 0;
    Vector offset;
    Quaternion rotation;
};

// The "Node" elements of `parent` and everything inside them.
int CountNodeElements(const TiXmlElement& parent)
{
    // Descends only through "Node" elements, so a "Node" below some other element is not counted.
    // A node with two child nodes, followed by a plain one, gives 4.
    int count = 0;
    for (const TiXmlElement* node = parent.FirstChildElement("Node"); node != nullptr;
         node = node->NextSiblingElement("Node"))
        count += 1 + CountNodeElements(*node);
    return count;
}

// How many nodes an animation tree definition writes (wrapped as the engine
// wraps it); -1 when it is not well-formed.
int CountTreeDefinitionNodes(const char* definition)
{
    if (definition == nullptr)
        return 0;
    TiXmlDocument document;
    // The wrapper gives a definition with several top nodes the single root XML requires. An empty
    // definition parses as an empty "Top" and counts 0, like a null one.
    document.Parse((std::string("<Top>") + definition + "</Top>").c_str());
    const TiXmlElement* top = document.Error() ? nullptr : document.FirstChildElement("Top");
    return top != nullptr ? CountNodeElements(*top) : -1;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The length test must come first: the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "-" or a whole number in [0, max]; `value` is -1 for "-".
bool ParseOptionalIndex(const std::string& word, int max, int& value)
{
    if (word == kNone)
    {
        value = -1;
        return true;
    }
    std::istringstream in(word);
    std::string rest;
    // The second read catches trailing characters: "12x" yields 12 and then "x", and is refused. A
    // number too large for an int fails the first read.
    if (!(in >> value) || (in >> rest) || value < 0 || value > max)
        return false;
    return true;
}

bool ParseLine(std::istringstream& line, SourceBone& bone, std::string& problem)
{
    std::string palette;
    std::string flags;
    float lanes[7] = {};
    line >> bone.name >> bone.parent >> palette >> flags;
    for (float& lane : lanes)
        line >> lane;
    std::string rest;
    // A failed read makes all later ones fail, so one test covers all eleven fields. The extra
    // read then refuses a twelfth word.
    if (line.fail() || (line >> rest))
    {
        problem = "a bone needs name, parent, palette index, flags, x y z and qx qy qz qw";
        return false;
    }
    if (bone.name == kNone)
    {
        problem = "\"-\" is no bone name";
        return false;
    }
    if (!ParseOptionalIndex(palette, kMaxPaletteIndex, bone.palette))
    {
        problem = "the palette index must be \"-\" or 0 to " + std::to_string(kMaxPaletteIndex);
        return false;
    }
    // Flags share the index parser but have no "none" form, so the "-" it accepts is turned down
    // separately.
    if (!ParseOptionalIndex(flags, 255, bone.flags) || flags == kNone)
    {
        problem = "the flags must be a number from 0 to 255";
        return false;
    }
    // Has to come before the length test, which a NaN would pass because every comparison with it
    // is false.
    for (float lane : lanes)
    {
        if (!std::isfinite(lane))
        {
            problem = "values must be finite";
            return false;
        }
    }
    bone.offset = Vector(lanes[0], lanes[1], lanes[2], 1.0f);
    bone.rotation = Quaternion(lanes[3], lanes[4], lanes[5], lanes[6]);
    const float length = std::sqrt(Quaternion::Dot(bone.rotation, bone.rotation));
    // The tolerance allows rounded text: 0.707 0 0 0.707 has length 0.99985 and passes, while 0.7
    // 0 0 0.7 has 0.98995 and fails.
    if (std::fabs(length - 1.0f) > 1e-3f)
    {
        problem = "the rotation must be a unit quaternion";
        return false;
    }
    return true;
}
} // namespace

bool IsSkeletonSource(const std::string& pathInMount)
{
    return EndsWith(pathInMount, kSkeletonExtension) &&
           pathInMount.size() > std::string(kSkeletonExtension).size();
}

bool ReadSkeletonSource(const std::string& text, const std::string& sourceName, MeshHierarchy& hierarchy,
                        std::string& error)
{
    std::vector<SourceBone> sources;
    // Holds the bones of earlier lines only, as a name is added after its line has passed. A
    // parent therefore always has a lower index than its child, and a bone cannot be its own
    // parent.
    std::map<std::string, u8> indexOfName;
    std::map<int, int> lineOfPalette;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw))
    {
        ++number;
        const std::string where = sourceName + ":" + std::to_string(number) + ": ";
        // Cuts a comment from "#" to the end of the line; without one, find gives npos and the
        // whole line stays. A bone name therefore cannot contain "#".
        const std::string content = raw.substr(0, raw.find('#'));
        if (content.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::istringstream line(content);
        SourceBone bone;
        std::string problem;
        if (!ParseLine(line, bone, problem))
        {
            error = where + problem;
            return false;
        }
        if (sources.size() == MeshHierarchy::kMaxBones)
        {
            error = where + "more than " + std::to_string(MeshHierarchy::kMaxBones) + " bones";
            return false;
        }
        if (indexOfName.count(bone.name) != 0)
        {
            error = where + "bone \"" + bone.name + "\" is defined twice";
            return false;
        }
        if (bone.parent != kNone && indexOfName.count(bone.parent) == 0)
        {
            error = where + "parent \"" + bone.parent + "\" is not a bone of an earlier line";
            return false;
        }
        // emplace leaves an existing key alone and reports false, which is how a second use of an
        // index shows.
        if (bone.palette >= 0 && !lineOfPalette.emplace(bone.palette, number).second)
        {
            error = where + "palette index " + std::to_string(bone.palette) + " is used twice";
            return false;
        }
        indexOfName.emplace(bone.name, static_cast<u8>(sources.size()));
        sources.push_back(bone);
    }
    if (sources.empty())
    {
        error = sourceName + ": no bones";
        return false;
    }
    const int paletteCount = static_cast<int>(lineOfPalette.size());
    // The keys are distinct and not negative, so they are gapless exactly when the largest is the
    // count minus one. Indices 0, 1, 2 pass; 0 and 2 make a count of 2 with largest 2, and fail.
    if (paletteCount > 0 && lineOfPalette.rbegin()->first != paletteCount - 1)
    {
        error = sourceName + ": palette indices must run from 0 to " + std::to_string(paletteCount - 1) +
                " without gaps";
        return false;
    }

    std::vector<MeshBone> bones(sources.size());
    std::vector<Matrix> bind(sources.size());
    for (size_t i = 0; i < sources.size(); ++i)
    {
        const SourceBone& source = sources[i];
        bones[i].name.Set(source.name.c_str());
        // The parent was found when its line was read, so this lookup cannot insert a new entry.
        bones[i].parent = source.parent == kNone ? MeshBone::kNoParent : indexOfName[source.parent];
        bones[i].paletteIndex = static_cast<i8>(source.palette);
        bones[i].flags = static_cast<u8>(source.flags);
        bind[i].LoadQuaternion(source.rotation, source.offset);
    }
    // The palette holds the inverse bind matrices in model space, which the
    // hierarchy computes once it holds the bones.
    std::vector<Matrix> palette(static_cast<size_t>(paletteCount), Matrix::ONE);
    const u32 boneCount = static_cast<u32>(bones.size());
    // This first call passes placeholder matrices, only so that GetBindGlobalMatrix has bones to
    // work on. The second call below hands over the same bones with the real palette.
    if (!hierarchy.SetSkeleton(bones.data(), bind.data(), boneCount, palette.data(),
                               static_cast<u32>(paletteCount)))
    {
        error = sourceName + ": the skeleton is refused (the log says why)";
        return false;
    }
    for (size_t i = 0; i < sources.size(); ++i)
    {
        if (sources[i].palette < 0)
            continue;
        Matrix global;
        hierarchy.GetBindGlobalMatrix(static_cast<i32>(i), global);
        // Stored by palette index, not by bone index: bone 5 with palette index 2 fills entry 2.
        // The gap check above keeps the index in range and leaves no placeholder behind.
        palette[static_cast<size_t>(sources[i].palette)].Inverse(global);
    }
    if (!hierarchy.SetSkeleton(bones.data(), bind.data(), boneCount, palette.data(),
                               static_cast<u32>(paletteCount)))
    {
        error = sourceName + ": the skeleton is refused (the log says why)";
        return false;
    }
    return true;
}

bool AttachSkeleton(EntityTemplate& entityTemplate, const std::string& templateSourcePath, std::string& error)
{
    MeshTemplate* mesh = MeshTemplate::Of(&entityTemplate);
    // A template that is not a mesh, or has no skeleton file beside it, is a success with nothing
    // attached.
    if (mesh == nullptr || !EndsWith(templateSourcePath, kTemplateExtension))
        return true;
    const std::string skeletonPath =
        templateSourcePath.substr(0, templateSourcePath.size() - std::string(kTemplateExtension).size()) +
        kSkeletonExtension;
    std::error_code code;
    if (!std::filesystem::is_regular_file(skeletonPath, code))
        return true;
    std::ifstream file(skeletonPath, std::ios::binary);
    std::stringstream text;
    if (!file.is_open())
    {
        error = "cannot read " + skeletonPath;
        return false;
    }
    // An empty file leaves the text empty, which the reader reports.
    text << file.rdbuf();
    auto hierarchy = std::make_unique<MeshHierarchy>();
    if (!ReadSkeletonSource(text.str(), skeletonPath, *hierarchy, error))
        return false;
    // The engine survives a faulty tree by dropping nodes; the data build
    // refuses it, so that a typo does not ship as a missing body part.
    const char* definition = mesh->GetAnimationTreeDefinition();
    u32 deepLine = 0;
    // Runs before the definition is parsed or counted, since CountNodeElements recurses once per
    // level of nesting.
    if (definition != nullptr && !CheckXMLNesting(definition, kMaxXMLNesting, deepLine))
    {
        error = templateSourcePath + ": the animation tree definition nests deeper than " +
                std::to_string(kMaxXMLNesting) + " levels at its line " + std::to_string(deepLine);
        return false;
    }
    const int written = CountTreeDefinitionNodes(definition);
    hierarchy->ParseAnimationTree(definition, templateSourcePath.c_str());
    if (written < 0)
    {
        error = templateSourcePath + ": the animation tree definition is not well-formed XML";
        return false;
    }
    // The hierarchy counts one node more than the definition writes. With 5 nodes written, a count
    // of 6 is right; a count of 4 means 3 were read and 2 refused.
    const int read = static_cast<int>(hierarchy->GetTreeNodeCount()) - 1;
    if (read != written)
    {
        error = templateSourcePath + ": " + std::to_string(written - read) + " of the animation tree's " +
                std::to_string(written) + " nodes are refused (the log says why)";
        return false;
    }
    // Ownership passes to the mesh here. On each earlier failure the unique_ptr frees the
    // hierarchy and the mesh has not been given it.
    mesh->SetHierarchy(0, hierarchy.release());
    return true;
}
} // namespace databuild
