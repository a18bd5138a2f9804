/*
 * Applies one material statement, already split into words, to a MeshSourceMaterial.
 * ApplyMaterialStatement looks the first word up in kStatements and calls its handler, which
 * checks the word count and values, then stores them or returns false with `problem` set.
 * IsMaterialStatement searches the same table, so both agree on which keywords exist. The material
 * carries all state between calls: most repeated statements replace the earlier value, while flags
 * accumulate and a texture stage can be bound once. Problem texts name neither the source nor the
 * line.
 */
#include "MeshSourceStatements.h"

#include "core/names/NameString.h"
#include "scene/animation/MeshHierarchy.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace databuild::meshsource
{
namespace
{
// The device's blend modes by name, in index order; modes 9 and 10 (blending
// off) are reached by number.
constexpr const char* kBlendModeNames[] = {"opaque",   "alpha",    "additive", "additivealpha", "inverse",
                                           "subtract", "multiply", "darken",   "minimum"};
constexpr u64 kLastBlendMode = 10;
// Indices of the device's cull table, which the material's cull mode holds.
constexpr u8 kCullNone = 0;
constexpr u8 kCullClockwise = 1;
// "ccw" and "cw" name the winding that is dropped, not the one that is drawn.
constexpr u8 kCullCounterClockwise = kMeshSourceCullBackFaces;
constexpr u64 kLastTextureStage = 15;
// A vector is four floats, 16 bytes, so the limit follows the block's size: 176 bytes give 176 /
// 16 - 1 = 10. Pixel's error text spells that limit out and has to change with it.
constexpr u64 kLastPixelVector = MeshMaterial::kPixelBlockBytes / 16 - 1;
constexpr u8 kLastOutlineChannel = 4;
// log2(e) and the offset of the exponent terms, as the data's reader
// derives them.
constexpr float kLog2E = 1.4426950f;
constexpr float kExponentOffset = 1.1180886f;

struct FlagName
{
    const char* name;
    u32 bits;
};
// Words must match exactly, including case. Flags tries a word missing from this table as a number
// before refusing it.
constexpr FlagName kFlagNames[] = {
    {"noshadow", kMeshMaterialNoShadow},
    {"hidden", kMeshMaterialNotInScenePasses},
    {"drift", kMeshMaterialDrift},
    {"refraction", kMeshMaterialRefraction},
    {"colorvariation", kMeshMaterialColorVariation},
    {"nowalkmap", kMeshMaterialNoWalkMapCollision},
};

using Handler = bool (*)(const Words& words, const MeshHierarchy* skeleton, MeshSourceMaterial& material,
                         std::string& problem);

// Returns false in every case, so a handler can set the message and leave in one statement.
bool Fail(std::string& problem, const std::string& text)
{
    problem = text;
    return false;
}

// Puts one space between words and none at the ends: {"options", "A", "B"} from 1 gives "A B". The
// result is empty when `first` is past the last word.
std::string JoinFrom(const Words& words, size_t first)
{
    std::string text;
    for (size_t i = first; i < words.size(); ++i)
        text += (i > first ? " " : "") + words[i];
    return text;
}

bool Shader(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    if (words.size() != 2)
        return Fail(problem, "\"shader\" needs one shader name");
    // The limit counts bytes, so a UTF-8 name with multi-byte characters reaches it in fewer
    // characters.
    if (words[1].size() > MeshMaterial::kMaxNameBytes)
        return Fail(problem, "shader names have at most 259 bytes");
    material.shaderName = words[1];
    return true;
}

// A bare "options" is accepted and clears the text. A second statement replaces the first instead
// of adding to it, and a text that is too long leaves the old one in place.
bool Options(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    const std::string options = JoinFrom(words, 1);
    if (options.size() > MeshMaterial::kMaxNameBytes)
        return Fail(problem, "the options have at most 259 bytes");
    material.options = options;
    return true;
}

bool Category(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    // The position in this list is the stored category value (forward 0, gbuffer 1, solid 2), so
    // the order is part of the data.
    static constexpr const char* kNames[] = {"forward", "gbuffer", "solid"};
    const auto* found =
        words.size() == 2 ? std::find(std::begin(kNames), std::end(kNames), words[1]) : std::end(kNames);
    if (found == std::end(kNames))
        return Fail(problem, "\"category\" is forward, gbuffer or solid");
    // The old category has to be cleared first: ORing solid (2) over gbuffer (1) would give 3, and
    // forward (0) would change nothing. The index is ORed in unshifted, which relies on the
    // category occupying the lowest bits.
    material.material.m_flags = (material.material.m_flags & ~kMeshMaterialCategoryMask) |
                                static_cast<u32>(found - std::begin(kNames));
    return true;
}

bool Flags(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    if (words.size() < 2)
        return Fail(problem, "\"flags\" needs at least one flag");
    // Bits are turned on as the words are read, so words before an unknown one have already taken
    // effect when this fails. No word turns a flag off.
    for (size_t i = 1; i < words.size(); ++i)
    {
        const auto* named = std::find_if(std::begin(kFlagNames), std::end(kFlagNames),
                                         [&](const FlagName& flag) { return words[i] == flag.name; });
        u64 number = 0;
        if (named != std::end(kFlagNames))
            material.material.m_flags |= named->bits;
        else if (ParseUnsigned(words[i], 0xFFFFFFFFu, number, true))
            material.material.m_flags |= static_cast<u32>(number);
        else
            return Fail(problem, "unknown flag \"" + words[i] + "\"");
    }
    return true;
}

bool Blend(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    u64 mode = 0;
    // A wrong word count counts as "not found", which keeps words[1] from being read when it does
    // not exist.
    const auto* named = words.size() == 2
                            ? std::find(std::begin(kBlendModeNames), std::end(kBlendModeNames), words[1])
                            : std::end(kBlendModeNames);
    // A name's position is its mode number, so "alpha" and "1" both store 1. The count is tested
    // again below, before words[1] is parsed.
    if (named != std::end(kBlendModeNames))
        mode = static_cast<u64>(named - std::begin(kBlendModeNames));
    else if (words.size() != 2 || !ParseUnsigned(words[1], kLastBlendMode, mode))
        return Fail(problem, "\"blend\" is a blend mode name or a number from 0 to 10");
    material.material.m_blendMode = static_cast<u8>(mode);
    return true;
}

bool Cull(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    if (words.size() == 2 && words[1] == "ccw")
        material.material.m_cullMode = kCullCounterClockwise;
    else if (words.size() == 2 && words[1] == "cw")
        material.material.m_cullMode = kCullClockwise;
    else if (words.size() == 2 && words[1] == "none")
        material.material.m_cullMode = kCullNone;
    else
        return Fail(problem, "\"cull\" is ccw, cw or none");
    return true;
}

bool DepthBias(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    if (words.size() != 2 || !ParseFloat(words[1], material.material.m_depthBias))
        return Fail(problem, "\"depthbias\" needs one number");
    return true;
}

bool DepthWrite(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    // The position is the stored mode: auto 0, off 1, on 2. Reordering the list would change what
    // existing sources mean.
    static constexpr const char* kModes[] = {"auto", "off", "on"};
    const auto* found =
        words.size() == 2 ? std::find(std::begin(kModes), std::end(kModes), words[1]) : std::end(kModes);
    if (found == std::end(kModes))
        return Fail(problem, "\"depthwrite\" is auto, off or on");
    material.material.m_depthWriteMode = static_cast<u32>(found - std::begin(kModes));
    return true;
}

bool DepthRead(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    u8 on = 0;
    if (words.size() != 2 || !ParseSwitch(words[1], on))
        return Fail(problem, "\"depthread\" is on or off");
    material.material.m_depthRead = on;
    return true;
}

bool Texture(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    u64 stage = 0;
    if (words.size() < 3 || !ParseUnsigned(words[1], kLastTextureStage, stage))
        return Fail(problem, "\"texture\" needs a stage from 0 to 15 and a texture name");
    if (words[2].size() > MeshMaterial::kMaxNameBytes)
        return Fail(problem, "texture names have at most 259 bytes");
    // A stage already bound is refused rather than replaced, so each stage occurs at most once in
    // a material.
    for (const MeshMaterialTexture& bound : material.material.m_textures)
    {
        if (bound.stage == stage)
            return Fail(problem, "stage " + words[1] + " has a texture already");
    }
    MeshMaterialTexture texture;
    texture.stage = static_cast<u16>(stage);
    u32 clamp = 0;
    u32 filter = 1; // bilinear
    static constexpr const char* kFilters[] = {"point", "bilinear", "trilinear", "keep"};
    for (size_t i = 3; i < words.size(); ++i)
    {
        // Looked up before the other options but tested last; no filter shares a name with them,
        // so the order does not matter.
        const auto* named = std::find(std::begin(kFilters), std::end(kFilters), words[i]);
        // Clamp bits add up, so "clampu clampv" equals "clamp". For filters the last word wins.
        if (words[i] == "clampu")
            clamp |= 1;
        else if (words[i] == "clampv")
            clamp |= 2;
        else if (words[i] == "clamp")
            clamp |= 3;
        else if (words[i] == "linear")
            texture.linearColor = 1;
        else if (named != std::end(kFilters))
            filter = static_cast<u32>(named - std::begin(kFilters));
        else
            return Fail(problem, "unknown texture option \"" + words[i] + "\"");
    }
    // Clamp takes the two low bits (1 for u, 2 for v) and the filter starts at bit 2. "clamp
    // trilinear" gives 3 | (2 << 2) = 11; with no options it is 4, wrapped and bilinear.
    texture.samplerMode = clamp | (filter << 2);
    if (material.material.m_textures.Add(texture) < 0)
        return Fail(problem, "out of memory");
    // Added after the texture itself went in, so textureNames[i] keeps belonging to m_textures[i].
    material.textureNames.push_back(words[2]);
    return true;
}

// The count of five includes the keyword. `out` is written once all four numbers have parsed, so a
// failed statement leaves the old vector.
bool Vector4(const Words& words, Vector& out, const char* usage, std::string& problem)
{
    float values[4];
    if (words.size() != 5 || !ParseFloats(words, 1, 4, values))
        return Fail(problem, usage);
    out = Vector(values[0], values[1], values[2], values[3]);
    return true;
}

bool Color(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    // The colour is vector 2 of the vertex constants; "distortion" writes vector 0 of the same
    // array.
    return Vector4(words, material.material.m_vertexConstants[2], "\"color\" needs r g b a", problem);
}

bool Distortion(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    return Vector4(words, material.material.m_vertexConstants[0], "\"distortion\" needs x y z w", problem);
}

bool RandomColor(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    if (!Vector4(words, material.material.m_randomColor, "\"randomcolor\" needs r g b a", problem))
        return false;
    // Set even for an all-zero colour, unlike the drift flag, which needs a nonzero drift.
    material.material.m_flags |= kMeshMaterialColorVariation;
    return true;
}

bool Pixel(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    u64 index = 0;
    float values[4];
    if (words.size() != 6 || !ParseUnsigned(words[1], kLastPixelVector, index) ||
        !ParseFloats(words, 2, 4, values))
        return Fail(problem, "\"pixel\" needs a vector number from 0 to 10 and x y z w");
    // Vector N covers bytes N x 16 to N x 16 + 15: vector 3 starts at 48. The range check on the
    // number is what keeps this copy inside the block. Other vectors keep their contents, so a
    // material may set them in separate statements.
    std::memcpy(material.material.m_pixelConstants + index * 16, values, sizeof(values));
    return true;
}

// Writes x and y alone, leaving z and w as they were, and touches nothing when the words do not
// parse.
bool Pair(const Words& words, Vector& out, const char* usage, std::string& problem)
{
    float values[2];
    if (words.size() != 3 || !ParseFloats(words, 1, 2, values))
        return Fail(problem, usage);
    out.x = values[0];
    out.y = values[1];
    return true;
}

bool UVScale(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    return Pair(words, material.material.m_mappingScale, "\"uvscale\" needs u v", problem);
}

bool UVOffset(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    return Pair(words, material.material.m_mappingOffset, "\"uvoffset\" needs u v", problem);
}

bool UVDrift(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    Vector& drift = material.material.m_mappingDrift;
    if (!Pair(words, drift, "\"uvdrift\" needs u v", problem))
        return false;
    // A zero drift does not turn the flag off, so "uvdrift 0 0" after a nonzero one, or after
    // "flags drift", leaves it set.
    if (drift.x != 0.0f || drift.y != 0.0f)
        material.material.m_flags |= kMeshMaterialDrift;
    return true;
}

bool Frames(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    u64 across = 0;
    u64 down = 0;
    float time = 0.0f;
    // ParseUnsigned is given just an upper bound, 255 because the counts are stored in a u8, so
    // zero is refused separately. All three values are checked before any is stored.
    if (words.size() != 4 || !ParseUnsigned(words[1], 255, across) || !ParseUnsigned(words[2], 255, down) ||
        across == 0 || down == 0 || !ParseFloat(words[3], time) || time <= 0.0f)
        return Fail(problem, "\"frames\" needs frames across and down (1 to 255) and a frame time above 0");
    material.material.m_framesAcross = static_cast<u8>(across);
    material.material.m_framesDown = static_cast<u8>(down);
    material.material.m_frameTime = time;
    return true;
}

bool Outline(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    u64 channel = 0;
    if (words.size() != 2 || !ParseUnsigned(words[1], kLastOutlineChannel, channel))
        return Fail(problem, "\"outline\" is a channel from 0 to 4");
    material.material.m_outlineIndex = static_cast<u8>(channel);
    return true;
}

// The one handler that uses the skeleton. It stores the bone's palette index, not its number in
// the skeleton, so a bone without a palette entry cannot be attached to.
bool Attach(const Words& words, const MeshHierarchy* skeleton, MeshSourceMaterial& material,
            std::string& problem)
{
    if (words.size() != 2)
        return Fail(problem, "\"attach\" needs one bone name");
    return FindPaletteBone(skeleton, words[1], material.material.m_boneIndex, problem);
}

bool Scalars(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    float values[2];
    if (words.size() != 3 || !ParseFloats(words, 1, 2, values))
        return Fail(problem, "\"scalars\" needs two numbers");
    material.material.m_firstScalar = values[0];
    material.material.m_secondScalar = values[1];
    return true;
}

bool Exponent(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    float exponent = 0.0f;
    if (words.size() != 2 || !ParseFloat(words[1], exponent))
        return Fail(problem, "\"exponent\" needs one number");
    float* terms = material.material.m_exponentTerms;
    // For exponent 2 this is 2 x 1.4426950 + 1.1180886 = 4.0034786, and the terms become
    // 4.0034786, -4.0034786, 2 and 0. The exponent itself is kept unchanged in the third term.
    terms[0] = exponent * kLog2E + kExponentOffset;
    terms[1] = -terms[0];
    terms[2] = exponent;
    terms[3] = 0.0f;
    return true;
}

bool Value(const Words& words, const MeshHierarchy*, MeshSourceMaterial& material, std::string& problem)
{
    u64 value = 0;
    if (words.size() != 2 || !ParseUnsigned(words[1], 0xFFFFFFFFu, value, true))
        return Fail(problem, "\"value\" needs one whole number");
    material.material.m_materialValue = static_cast<u32>(value);
    return true;
}

// The keyword is words[0] when the handler runs, so arguments start at words[1] and a statement
// with one argument has two words.
struct Statement
{
    const char* keyword;
    Handler handler;
};
// An entry here is all that makes a keyword known to both lookup and dispatch. Keywords must be
// unique, because the search stops at the first match.
constexpr Statement kStatements[] = {
    {"shader", &Shader},         {"options", &Options},       {"category", &Category},
    {"flags", &Flags},           {"blend", &Blend},           {"cull", &Cull},
    {"depthbias", &DepthBias},   {"depthwrite", &DepthWrite}, {"depthread", &DepthRead},
    {"texture", &Texture},       {"color", &Color},           {"pixel", &Pixel},
    {"distortion", &Distortion}, {"uvscale", &UVScale},       {"uvoffset", &UVOffset},
    {"uvdrift", &UVDrift},       {"frames", &Frames},         {"randomcolor", &RandomColor},
    {"outline", &Outline},       {"attach", &Attach},         {"scalars", &Scalars},
    {"exponent", &Exponent},     {"value", &Value},
};

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown
// keyword.
const Statement* FindStatement(const std::string& keyword)
{
    const auto* found =
        std::find_if(std::begin(kStatements), std::end(kStatements),
                     [&](const Statement& statement) { return keyword == statement.keyword; });
    return found != std::end(kStatements) ? found : nullptr;
}
} // namespace

// Turns a bone name into its skinning palette index. Refuses a null skeleton, an unknown name and
// a bone outside the palette, each with its own message; `palette` is written on success alone.
bool FindPaletteBone(const MeshHierarchy* skeleton, const std::string& name, u8& palette,
                     std::string& problem)
{
    if (skeleton == nullptr)
        return Fail(problem, "bone \"" + name + "\": the template has no skeleton");
    const i32 bone = skeleton->FindBone(NameString(name.c_str()));
    if (bone < 0)
        return Fail(problem, "\"" + name + "\" is no bone of the skeleton");
    // The palette index is signed and negative means none. What passes the test is 0 to 127, so
    // the cast to u8 keeps the value.
    const i8 entry = skeleton->GetBone(bone).paletteIndex;
    if (entry < 0)
        return Fail(problem, "bone \"" + name + "\" skins nothing (it has no palette index)");
    palette = static_cast<u8>(entry);
    return true;
}

// Looks at the keyword alone; the arguments may still be refused when the statement is applied.
bool IsMaterialStatement(const std::string& keyword)
{
    return FindStatement(keyword) != nullptr;
}

bool ApplyMaterialStatement(const Words& words, const MeshHierarchy* skeleton, MeshSourceMaterial& material,
                            std::string& problem)
{
    // The empty test comes first because an empty line has no words[0]; it is reported like an
    // unknown keyword.
    const Statement* statement = words.empty() ? nullptr : FindStatement(words[0]);
    if (statement == nullptr)
        return Fail(problem, "not a material statement");
    // After a false result the material may hold part of the line, as with "flags", so it should
    // not be used further.
    return statement->handler(words, skeleton, material, problem);
}
} // namespace databuild::meshsource
