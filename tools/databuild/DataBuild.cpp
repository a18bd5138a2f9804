/*
 * Packs source folders into container files, converting readable sources to binary forms on the
 * way. BuildData goes through DataContainers, has PackFolder fill a fresh packer for a row and
 * writes it as a ".dat" file, then builds the custom content. PackFolder picks the converter by a
 * chain of tests in which the first match wins, and packs a file that matches none unchanged.
 * Configuration records of the SourceKinds classes pass through a live object, read from XML and
 * written in solid form. A failure stops the work and returns false with a message.
 */
#include "DataBuild.h"

#include "AnimationConversion.h"
#include "ContainerPacker.h"
#include "CustomContentConversion.h"
#include "MeshSource.h"
#include "ModSourceConversion.h"
#include "ProbeMapConversion.h"
#include "SceneConversion.h"
#include "SequenceConversion.h"
#include "ShaderDefinitionsConversion.h"
#include "SkeletonConversion.h"
#include "SoundScore.h"
#include "SoundWaveConversion.h"
#include "SourceKeyCheck.h"
#include "TemplateConversion.h"
#include "TextureConversion.h"
#include "TexturePatchConversion.h"
#include "VideoScore.h"
#include "app/config/GameConfig.h"
#include "app/config/SceneNamesTable.h"
#include "audio/SoundEntriesContainer.h"
#include "game/characters/DravonDialogueSystem.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/config/DravonArchetypesConfig.h"
#include "game/config/DravonDLCConfig.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonRadioConfig.h"
#include "game/config/DravonScavengeReturnConfig.h"
#include "game/config/DravonSickAndHeatConfig.h"
#include "game/config/DravonSmartObjectsConfig.h"
#include "game/config/DravonSoundGroupsParams.h"
#include "game/config/DravonSpeechesConfig.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/config/DravonTradingConfig.h"
#include "game/config/DravonTriggerConfig.h"
#include "game/config/DravonWinterConfig.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonComfortConfig.h"
#include "game/shelter/DravonLocationConfig.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "game/story/DravonStoryEventConfig.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "localization/GameStringCollection.h"
#include "localization/fonts/FontTable.h"
#include "localization/tree/GameStringGroup.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/SerializationSource.h"
#include "reflection/config/ProjectConfig.h"
#include "reflection/xml/XMLEntry.h"
#include "reflection/xml/XMLNesting.h"
#include "reflection/xml/XMLObjectText.h"
#include "resources/preload/ResourceList.h"
#include "sequences/SequenceSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <tinyxml.h>

namespace fs = std::filesystem;

namespace databuild
{
namespace
{
// PackFolder compares these with the last part of the source folder's path, and BuildData compares
// two of them with a container's mount name. Renaming a folder in DataContainers without changing
// them turns off that folder's conversions without an error.
constexpr const char* kTexturesMount = "textures";
constexpr const char* kTemplatesMount = "templates";
constexpr const char* kAnimationsMount = "animations";
constexpr const char* kCommonMount = "common";
constexpr const char* kScenesMount = "scenes";
constexpr const char* kSoundsMount = "sounds";
// The editor's form of the master string tree: the string manager's XML,
// whose only property is the tree's root.
constexpr const char* kStringTreeClass = "StringManager";
// Looked up by ReadStringTree among the root element's properties.
constexpr const char* kStringTreeProperty = "RootGroup";
constexpr const char* kMasterCollectionExtension = ".bin";
// The master string tree's source, the one the dialogue library is made from.
constexpr const char* kLocalizationsFolder = "localizations";
constexpr const char* kMasterStringTreeSource = "L10n_QRB.xml";

// Deletes through the common base, so one pointer type can own a record of whichever class the
// source names.
struct ObjectDeleter
{
    void operator()(RTTIPolyBaseClass* object) const { delete object; }
};
using ObjectPointer = std::unique_ptr<RTTIPolyBaseClass, ObjectDeleter>;

// The result points into the static table of SourceKinds, so it stays valid after the call. Class
// names must match exactly, case included.
const SourceKind* FindKind(const char* className)
{
    for (const SourceKind& kind : SourceKinds())
    {
        if (std::string(kind.record->GetClassName()) == className)
        {
            return &kind;
        }
    }
    return nullptr;
}

// Null when the class has no create function; the callers test for it before use.
ObjectPointer Create(const RTTIClass& record)
{
    RTTIClass::CreateFunction create = record.GetCreateFunction();
    return ObjectPointer(create != nullptr ? static_cast<RTTIPolyBaseClass*>(create(nullptr)) : nullptr);
}

// Binary mode keeps the bytes as they lie on disk, which matters because sounds, pictures and
// other binary files pass through here too. An empty file is a success with empty bytes.
bool ReadHostFile(const fs::path& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return false;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    bytes = buffer.str();
    return true;
}

// Expects a path relative to the folder being packed. A dot anywhere in it hides the file, as in
// "a/.cache/b.xml", while a dot folder above the packed folder must not count.
bool IsHidden(const fs::path& relative)
{
    for (const fs::path& part : relative)
    {
        const std::string name = part.string();
        if (!name.empty() && name[0] == '.')
        {
            return true;
        }
    }
    return false;
}

// False when `xml` does not parse; otherwise `kind` is the known source class
// its top element names, or null, and `isStringTree` tells a string tree.
bool ParseSource(const std::string& xml, const SourceKind*& kind, bool& isStringTree)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    // An unknown root element is no error: kind stays null, and PackFolder goes on to its other
    // tests or packs the XML as it is.
    kind = root != nullptr ? FindKind(root->Value()) : nullptr;
    isStringTree = root != nullptr && std::string(root->Value()) == kStringTreeClass;
    return !document.Error();
}

// Sources the build parses as XML (".xml" files and ".template" files, whose
// stub header line is XML too) are refused, with the file and the line, when
// they nest elements deeper than the XML readers accept: the parser would
// otherwise recurse until the stack runs out.
bool CheckSourceNesting(const fs::path& file, const std::string& bytes, std::string& error)
{
    if (file.extension() != ".xml" && file.extension() != ".template")
    {
        return true;
    }
    u32 line = 0;
    if (CheckXMLNesting(bytes.c_str(), kMaxXMLNesting, line))
    {
        return true;
    }
    error = file.string() + ":" + std::to_string(line) + ": elements nested deeper than " +
            std::to_string(kMaxXMLNesting) + " levels";
    return false;
}

// The sequences block of scene source `sceneFile`: its sequence source's
// (SceneSequencesSourceName), or empty when it has none. The source is packed
// on its own as well, as the "BinarySequences" file that builds reading
// sequences apart from their scene take.
bool BuildSceneSequencesBlock(const fs::path& sceneFile, std::vector<u8>& block, std::string& error)
{
    // Cleared first because an empty block with a true return is the answer for a scene without
    // sequences, whether it has no source name for them or the named file does not exist.
    block.clear();
    const std::string sourceName = SceneSequencesSourceName(sceneFile.filename().string());
    if (sourceName.empty())
    {
        return true;
    }
    // The sequence source is looked for in the scene's own folder.
    const fs::path sourceFile = sceneFile.parent_path() / sourceName;
    std::error_code code;
    if (!fs::is_regular_file(sourceFile, code))
    {
        return true;
    }
    std::string source;
    if (!ReadHostFile(sourceFile, source))
    {
        error = sceneFile.string() + ": cannot read its sequences " + sourceFile.string();
        return false;
    }
    // Collected apart from error, so that the final message can name the scene first and then the
    // reason found in its sequence source.
    std::string why;
    if (!CheckSourceNesting(sourceFile, source, why) ||
        !ConvertSceneSequencesSource(source, sourceFile.string(), block, why))
    {
        error = sceneFile.string() + ": its sequences cannot be built: " + why;
        return false;
    }
    return true;
}

// Folder `folder` into `packer`; with `convertTextures` (the textures mount)
// every TGA source becomes its texture file; with `modSources` (a mod's
// folder) the item definitions and add-on strings that only mods carry are
// converted as well (ModSourceConversion.h).
bool PackFolder(const fs::path& folder, bool convertTextures, bool modSources, ContainerPacker& packer,
                std::string& error)
{
    // The error-code forms throughout: a folder or link that cannot be
    // examined fails the build with a message instead of throwing.
    std::error_code code;
    // A folder that does not exist packs nothing and succeeds, so the caller still writes a
    // container for it.
    if (!fs::is_directory(folder, code))
    {
        return true;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, code);
         !code && it != fs::recursive_directory_iterator(); it.increment(code))
    {
        // A dangling link is no file; any other failure is an error.
        const bool regular = it->is_regular_file(code);
        if (code && code != std::errc::no_such_file_or_directory)
        {
            break;
        }
        // Forgets a tolerated dangling link; left set, the code would end the loop and be reported
        // as a listing failure.
        code.clear();
        if (regular && !IsHidden(it->path().lexically_relative(folder)))
        {
            files.push_back(it->path());
        }
    }
    if (code)
    {
        error = "cannot list " + folder.string() + ": " + code.message();
        return false;
    }
    // The order of a directory listing is unspecified. Sorting the paths fixes the order in which
    // files enter the packer and the template index, so equal sources are packed in the same
    // order.
    std::sort(files.begin(), files.end());
    const bool templates = folder.filename() == kTemplatesMount;
    // Fed by the template sources during the loop and written after it, when the last of them has
    // been converted.
    TemplateIndexBuilder templateIndex;
    for (const fs::path& file : files)
    {
        std::string bytes;
        if (!ReadHostFile(file, bytes))
        {
            error = "cannot read " + file.string();
            return false;
        }
        // The name the file will have in the container, with forward slashes on any platform. The
        // branches below rewrite it when the converted form goes by another name.
        std::string pathInMount = file.lexically_relative(folder).generic_string();
        // Must stay ahead of ParseSource and the converters, which parse the same bytes.
        if (!CheckSourceNesting(file, bytes, error))
        {
            return false;
        }
        const SourceKind* kind = nullptr;
        bool isStringTree = false;
        // Other extensions are not parsed, so kind stays null and isStringTree false for them and
        // the two branches that test these cannot match.
        if (file.extension() == ".xml" && !ParseSource(bytes, kind, isStringTree))
        {
            error = file.string() + ": malformed XML";
            return false;
        }
        // Mod sources are tested first, so in a mod's folder they win over the general XML
        // branches further down.
        if (modSources && IsModItemSource(pathInMount))
        {
            std::vector<u8> item;
            if (!ConvertModItemSource(bytes, file.string(), item, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(item.data()), item.size());
            pathInMount = ModItemFileName(pathInMount);
        }
        else if (modSources && IsAddOnStringsSource(pathInMount))
        {
            std::vector<u8> strings;
            if (!ConvertAddOnStrings(bytes, file.string(), strings, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(strings.data()), strings.size());
            pathInMount = AddOnStringsFileName(pathInMount);
        }
        else if (file.extension() == ".xml" && IsSceneSource(bytes))
        {
            // Built before the scene, because the scene converter takes the finished block as
            // input; it is empty for a scene without sequences.
            std::vector<u8> sequences;
            if (!BuildSceneSequencesBlock(file, sequences, error))
            {
                return false;
            }
            std::vector<u8> image;
            // The templates are expected in a folder beside the one being packed, so a scene
            // depends on its sibling folder and not just on its own file.
            if (!ConvertSceneSource(bytes, file.string(), (folder.parent_path() / kTemplatesMount).string(),
                                    sequences, image, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(image.data()), image.size());
            // Drops the 4 characters of ".xml", which the branch condition has made certain are
            // there.
            pathInMount.resize(pathInMount.size() - 4);
        }
        else if (file.extension() == ".xml" && IsProbeMapSource(bytes))
        {
            std::vector<u8> image;
            std::string fileName;
            // The root element has already marked this as a light-probe map, so a name of the
            // wrong form is an error here and not a reason to try the next branch.
            if (!ProbeMapFileName(pathInMount, fileName))
            {
                error = file.string() + ": a light-probe map source is named <name>.lpd.xml";
                return false;
            }
            if (!ConvertProbeMapSource(bytes, file.string(), image, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(image.data()), image.size());
            pathInMount = fileName;
        }
        else if (folder.filename() == kCommonMount && IsShaderDefinitionsSource(pathInMount))
        {
            u64 stamp = 0;
            std::vector<u8> image;
            // The stamp is computed first because the converter receives it by value. If hashing
            // fails, the conversion is not attempted.
            if (!HashShaderDefinitionsFolder(file.string(), stamp, error) ||
                !ConvertShaderDefinitions(bytes, file.string(), stamp, image, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(image.data()), image.size());
            pathInMount = ShaderDefinitionsFileName(pathInMount);
        }
        else if (isStringTree)
        {
            std::vector<u8> image;
            if (!ConvertStringTree(bytes, file.string(), image, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(image.data()), image.size());
            // Swaps the extension: "L10n_QRB.xml" is cut from 12 characters to 8 and becomes
            // "L10n_QRB.bin".
            pathInMount.resize(pathInMount.size() - 4);
            pathInMount += kMasterCollectionExtension;
        }
        else if (kind != nullptr)
        {
            std::vector<u8> image;
            // The keys are checked on the source text before the record is built, so a source
            // refused there does not reach the deserialiser.
            if (!CheckSourceKeys(bytes, file.string(), error) ||
                !ConvertXMLSource(bytes, file.string(), image, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(image.data()), image.size());
            // The converted record goes by the source's name without ".xml", so a source carries
            // the target's own extension in front of it.
            pathInMount.resize(pathInMount.size() - 4);
        }
        // Sound waves, each with its "adpcm" twin (SoundWaveConversion.h); ahead of
        // the other scores, since a wave may be written as one.
        else if (folder.filename() == kSoundsMount && IsSoundWaveSource(pathInMount))
        {
            std::vector<std::pair<std::string, std::string>> waves;
            if (!ConvertSoundWaveSource(bytes, pathInMount, file.string(), waves, error))
            {
                return false;
            }
            // One source yields several files here, each with its own path, so they are added in
            // this loop instead of by the shared call at the end.
            for (const auto& [wavePath, waveBytes] : waves)
            {
                if (!packer.AddFile(wavePath, waveBytes, ContainerPacker::Compression::WhenSmaller))
                {
                    error = packer.LastError();
                    return false;
                }
            }
            // The waves are packed already; falling through would add the readable source to the
            // container too.
            continue;
        }
        // Sound scores, in any folder: "Tone440.ogg.score" becomes "Tone440.ogg".
        else if (soundscore::IsSoundScore(pathInMount))
        {
            std::vector<u8> sound;
            if (!soundscore::ConvertSoundScore(bytes, file.string(), sound, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(sound.data()), sound.size());
            pathInMount = soundscore::SoundScoreFileName(pathInMount);
        }
        // Video scores, in any folder: "Sample.ogv.video" becomes "Sample.ogv".
        else if (videoscore::IsVideoScore(pathInMount))
        {
            std::vector<u8> video;
            if (!videoscore::ConvertVideoScore(bytes, file.string(), video, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(video.data()), video.size());
            pathInMount = videoscore::VideoScoreFileName(pathInMount);
        }
        else if (folder.filename() == kAnimationsMount && IsAnimationKeyTable(pathInMount))
        {
            std::vector<u8> animation;
            if (!ConvertAnimationKeyTable(bytes, file.string(), animation, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(animation.data()), animation.size());
            pathInMount = AnimationFileName(pathInMount);
        }
        else if (templates && (IsSkeletonSource(pathInMount) || IsMeshSource(pathInMount)))
        {
            // Read with its template, into the template's binary record.
            continue;
        }
        else if (templates && IsTemplateSource(pathInMount))
        {
            std::vector<u8> record;
            // Converting also enters the template in the index under its path in the mount, so a
            // template that skipped this call would be missing from the index file.
            if (!CheckSourceKeys(bytes, file.string(), error) ||
                !templateIndex.Convert(bytes, pathInMount, file.string(), record, error))
            {
                return false;
            }
            // The path is left alone: the binary record takes the place of the source under the
            // same name.
            bytes.assign(reinterpret_cast<const char*>(record.data()), record.size());
        }
        else if (folder.filename() == kScenesMount && IsTexturePatchSource(pathInMount))
        {
            // A lightmap variant: the patch over its base picture's texture.
            std::string base;
            // The patch holds differences from another picture, so that picture's source is read
            // as well, from the same scenes folder. The base is also met by the loop in its own
            // right and packed there.
            const fs::path basePath = folder / TexturePatchBaseSource(pathInMount);
            if (!ReadHostFile(basePath, base))
            {
                error = file.string() + ": no base picture " + basePath.string();
                return false;
            }
            std::vector<u8> patch;
            if (!ConvertTexturePatchSource(base, bytes, file.string(), patch, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(patch.data()), patch.size());
            pathInMount = TexturePatchFileName(pathInMount);
        }
        else if (folder.filename() == kScenesMount && IsTextureSource(pathInMount))
        {
            // A lightmap: only its texture file is packed.
            std::vector<u8> texture;
            // Unlike the textures mount below, the source picture is not added here, so the
            // container holds the converted file alone.
            if (!ConvertTgaToTexture(bytes, file.string(), texture, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(texture.data()), texture.size());
            pathInMount = TextureFileName(pathInMount);
        }
        else if (convertTextures && IsTextureSource(pathInMount))
        {
            // The source stays in the container as well: image readers that
            // take TGA files (the mouse cursor) find it under its own name.
            if (!packer.AddFile(pathInMount, bytes, ContainerPacker::Compression::WhenSmaller))
            {
                error = packer.LastError();
                return false;
            }
            // From here on bytes and path describe the texture, and the shared call below adds it
            // as a second file next to the TGA added above.
            std::vector<u8> texture;
            if (!ConvertTgaToTexture(bytes, file.string(), texture, error))
            {
                return false;
            }
            bytes.assign(reinterpret_cast<const char*>(texture.data()), texture.size());
            pathInMount = TextureFileName(pathInMount);
        }
        // Reached by converted files and by those no branch claimed, which go in with their bytes
        // and path untouched.
        if (!packer.AddFile(pathInMount, bytes, ContainerPacker::Compression::WhenSmaller))
        {
            error = packer.LastError();
            return false;
        }
    }
    if (templates)
    {
        // Written for a templates folder even when it held no template source. A folder that does
        // not exist has returned at the top and gets no index.
        std::vector<u8> index;
        if (!templateIndex.WriteIndex(index, error) ||
            !packer.AddFile(TemplateIndexBuilder::kIndexName,
                            std::string(reinterpret_cast<const char*>(index.data()), index.size()),
                            ContainerPacker::Compression::WhenSmaller))
        {
            // WriteIndex reports through error and the packer through LastError, so an empty error
            // means that the packer refused the file.
            if (error.empty())
            {
                error = packer.LastError();
            }
            return false;
        }
    }
    return true;
}
} // namespace

// The mount is told from the folder's last name, so the path must not end in a separator:
// filename() of "mod/textures/" is empty, and neither the textures nor the other folder-bound
// conversions would apply.
bool PackModFolder(const std::string& folder, ContainerPacker& packer, std::string& error)
{
    const fs::path path(folder);
    return PackFolder(path, path.filename() == kTexturesMount, true, packer, error);
}

// BuildData packs the rows in this order. The textures row is the one whose names differ from each
// other, so code must pick the right field of the spec and not rely on them being equal.
const std::vector<ContainerSpec>& DataContainers()
{
    static const std::vector<ContainerSpec> s_containers = {
        {"animations", "animations", "animations", 0},
        {"common", "common", "common", 1},
        {"scenes", "scenes", "scenes", 2},
        {"sounds", "sounds", "sounds", 3},
        {"templates", "templates", "templates", 4},
        {"voices", "voices", "voices", 5},
        {"localizations", "localizations", "localizations", 11},
        {"videos", "videos", "videos", 6},
        {"textures", "textures-s3", "textures", 10},
    };
    return s_containers;
}

// Both the list of XML classes the build converts and the mode each is written with. A class
// missing here is not rejected by PackFolder: its XML goes into the container as text.
const std::vector<SourceKind>& SourceKinds()
{
    // A local static is filled at the first call, so the class objects are not asked for during
    // the program's static initialisation. FindKind hands out pointers into it, hence the constant
    // vector.
    static const std::vector<SourceKind> s_kinds = {
        {ProjectConfig::GetStaticRTTIClass(), 0},
        {GameConfig::GetStaticRTTIClass(), 0x10},
        {ResourceList::GetStaticRTTIClass(), ResourceList::kSolidMode},
        {SequenceSystem::GetStaticRTTIClass(), 0},
        {SceneNamesTable::GetStaticRTTIClass(), 0},
        {FontTable::GetStaticRTTIClass(), 0},
        {SoundEntriesContainer::GetStaticRTTIClass(), 0},
        {DravonMainParams::GetStaticRTTIClass(), 0},
        {DravonGraphicsConfig::GetStaticRTTIClass(), 0},
        {DravonScavengeReturnConfig::GetStaticRTTIClass(), 0},
        {DravonWinterConfig::GetStaticRTTIClass(), 0},
        {DravonTradingConfig::GetStaticRTTIClass(), 0},
        {DravonLootGeneratorListConfig::GetStaticRTTIClass(), 0},
        {DravonStimulantsConfig::GetStaticRTTIClass(), 0},
        {DravonArchetypesConfig::GetStaticRTTIClass(), 0},
        {DravonHeritageConfig::GetStaticRTTIClass(), 0},
        {DravonItemConfig::GetStaticRTTIClass(), 0},
        {DravonSickAndHeatConfig::GetStaticRTTIClass(), 0},
        {DravonTriggerConfig::GetStaticRTTIClass(), 0},
        {DravonDiaryConfig::GetStaticRTTIClass(), 0},
        {DravonSmartObjectsConfig::GetStaticRTTIClass(), 0},
        {DravonSpeechesConfig::GetStaticRTTIClass(), 0},
        {DravonRadioConfig::GetStaticRTTIClass(), 0},
        {DravonSoundGroupsParams::GetStaticRTTIClass(), 0},
        {DravonDLCConfig::GetStaticRTTIClass(), 0},
        {DravonScenariosConfig::GetStaticRTTIClass(), 0},
        {DravonCustomContentConfig::GetStaticRTTIClass(), 0},
        {DravonScavengeLocationsConfig::GetStaticRTTIClass(), 0},
        {DravonSoundParams::GetStaticRTTIClass(), 0},
        {DravonComfortConfig::GetStaticRTTIClass(), 0},
        {DravonEmotionalInfluenceConfig::GetStaticRTTIClass(), 0},
        {DravonStoryEventConfig::GetStaticRTTIClass(), 0},
        {DravonSpeakableCommentsConfig::GetStaticRTTIClass(), 0},
        {DravonDilemmasConfig::GetStaticRTTIClass(), 0},
        {DravonVisitsSystemConfig::GetStaticRTTIClass(), 0},
        {DravonBroadcastRadioConfig::GetStaticRTTIClass(), 0},
        // A location scene's record beside its marker.
        {DravonLocationConfig::GetStaticRTTIClass(), 0},
    };
    return s_kinds;
}

// Goes from text to object to solid image. The image is assigned in the last step, so it is
// untouched when false is returned.
bool ConvertXMLSource(const std::string& xml, const std::string& sourceName, std::vector<u8>& image,
                      std::string& error)
{
    const SerializationSourceScope source(sourceName.c_str());
    // This parse serves to find the class from the root element, and again for the sequence
    // actions below; the deserialiser gets the text and not this document.
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    const SourceKind* kind = root != nullptr ? FindKind(root->Value()) : nullptr;
    if (kind == nullptr)
    {
        error = sourceName + ": not an XML source of a known class";
        return false;
    }
    ObjectPointer object = Create(*kind->record);
    if (!object)
    {
        error = sourceName + ": cannot create " + kind->record->GetClassName();
        return false;
    }
    // The object starts with the values its class creates it with, and the source is read over
    // them.
    if (!XMLDeserializeFromText(*object, xml.c_str(), sourceName.c_str()))
    {
        error = sourceName + ": the XML serialiser refused it";
        return false;
    }
    // Sequence systems need a second pass over the XML for their actions. It runs after the
    // general reading has filled the object and before it is written; for other classes the cast
    // gives null and the pass is skipped.
    if (auto* sequences = dynamic_cast<SequenceSystem*>(object.get());
        sequences != nullptr && !ReadSequenceActions(*root, *sequences, sourceName, error))
    {
        return false;
    }
    Dynarray<u8> bytes;
    // The mode comes from the class's row in SourceKinds. Changing it there changes the form of
    // the file for that class.
    if (!object->SolidSerializeToImage(bytes, kind->mode))
    {
        error = sourceName + ": cannot write its solid form";
        return false;
    }
    image.assign(bytes.Data, bytes.Data + bytes.CurrentSize);
    return true;
}

namespace
{
// Reads the tree of the editor's XML of the master string tree (a
// "StringManager" element holding "RootGroup") into `tree`.
bool ReadStringTree(const std::string& xml, const std::string& sourceName, GameStringGroup& tree,
                    std::string& error)
{
    // Held to the end of the function, so it also covers the tree's own deserialising in the last
    // step.
    const SerializationSourceScope source(sourceName.c_str());
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    const TiXmlElement* rootGroup = nullptr;
    // Starts at null when the text did not parse, so malformed XML ends in the same message as a
    // source without a tree. The loop stops at the first level that holds the property.
    for (const TiXmlElement* level = root != nullptr ? root->FirstChildElement(kXMLPropertiesElement)
                                                     : nullptr;
         level != nullptr && rootGroup == nullptr; level = level->NextSiblingElement(kXMLPropertiesElement))
    {
        for (const TiXmlElement* prop = level->FirstChildElement(kXMLPropElement); prop != nullptr;
             prop = prop->NextSiblingElement(kXMLPropElement))
        {
            const char* name = prop->Attribute(kXMLNameAttribute);
            if (name != nullptr && std::string(name) == kStringTreeProperty)
            {
                rootGroup = prop;
                // Leaves the inner loop; the outer one ends on its test of rootGroup.
                break;
            }
        }
    }
    if (rootGroup == nullptr)
    {
        error = sourceName + ": no string tree (" + kStringTreeClass + " " + kStringTreeProperty + ")";
        return false;
    }
    // The element belongs to the local document, so the tree has to be read before this function
    // returns.
    tree.XMLDeserialize(*rootGroup, 0);
    return true;
}

} // namespace

// Two steps with their own failures: the XML becomes a tree of groups, and the collection built
// from that tree is what gets written. PackFolder stores it under the ".bin" name.
bool ConvertStringTree(const std::string& xml, const std::string& sourceName, std::vector<u8>& image,
                       std::string& error)
{
    GameStringGroup tree;
    if (!ReadStringTree(xml, sourceName, tree, error))
    {
        return false;
    }
    GameStringCollection collection;
    Dynarray<u8> bytes;
    // The collection must be built before it is written; the short circuit keeps a failed build
    // from being serialised.
    if (!collection.BuildFromTree(tree) || !collection.SolidSerializeToImage(bytes, 0))
    {
        error = sourceName + ": cannot write the master string collection";
        return false;
    }
    image.assign(bytes.Data, bytes.Data + bytes.CurrentSize);
    return true;
}

// Reads the same tree source that the localizations container converts, but builds the dialogue
// system from it. A missing source is a success with an empty image, which tells BuildData to add
// no dialogue file.
bool BuildDialoguesFile(const std::string& sourceFolder, std::vector<u8>& image, std::string& error)
{
    image.clear();
    const fs::path treeSource = fs::path(sourceFolder) / kLocalizationsFolder / kMasterStringTreeSource;
    std::error_code code;
    if (!fs::is_regular_file(treeSource, code))
    {
        return true;
    }
    std::string xml;
    if (!ReadHostFile(treeSource, xml))
    {
        error = "cannot read " + treeSource.string();
        return false;
    }
    GameStringGroup tree;
    // The nesting check has to be made here as well, since this source is read directly and does
    // not come through PackFolder.
    if (!CheckSourceNesting(treeSource, xml, error) || !ReadStringTree(xml, treeSource.string(), tree, error))
    {
        return false;
    }
    DravonDialogueSystem dialogues;
    // The tree is lent by address and stays in scope until the image has been written.
    dialogues.BuildFromGroup(&tree);
    Dynarray<u8> bytes;
    if (!dialogues.SolidSerializeToImage(bytes, DravonDialogueSystem::kFileMode))
    {
        error = std::string("cannot write ") + DravonDialogueSystem::GetFileName();
        return false;
    }
    image.assign(bytes.Data, bytes.Data + bytes.CurrentSize);
    return true;
}

// Containers are written one after another, so a failure in a later one leaves the earlier files
// in the output folder. The custom content comes last and is not reached unless the containers all
// succeeded.
bool BuildData(const std::string& sourceFolder, const std::string& outputFolder, std::string& error)
{
    std::error_code code;
    fs::create_directories(outputFolder, code);
    // The folder test decides, not the code from the creation, because a folder that is already
    // there is fine.
    if (!fs::is_directory(outputFolder))
    {
        error = "cannot create " + outputFolder;
        return false;
    }
    const fs::path output = fs::absolute(outputFolder);
    for (const ContainerSpec& spec : DataContainers())
    {
        // A fresh packer for each container, so files of one mount cannot end up in the next.
        ContainerPacker packer;
        // The mount name decides, not the container's file name, which differs for textures.
        const bool textures = std::string(spec.mountName) == kTexturesMount;
        if (!PackFolder(fs::path(sourceFolder) / spec.folderName, textures, false, packer, error))
        {
            return false;
        }
        // The dialogue library is made from the master string tree of the
        // localizations folder and read from the common mount.
        if (std::string(spec.mountName) == kCommonMount)
        {
            std::vector<u8> dialogues;
            // The empty image of a missing tree source passes without adding a file. This must
            // happen before the packer writes, since the dialogue file belongs in this same
            // container.
            if (!BuildDialoguesFile(sourceFolder, dialogues, error) ||
                (!dialogues.empty() &&
                 !packer.AddFile(
                     DravonDialogueSystem::GetFileName(),
                     std::string(reinterpret_cast<const char*>(dialogues.data()), dialogues.size()),
                     ContainerPacker::Compression::WhenSmaller)))
            {
                // BuildDialoguesFile fills error itself; when it is empty, the packer refused the
                // file and has the reason.
                if (error.empty())
                {
                    error = packer.LastError();
                }
                return false;
            }
        }
        if (!packer.Write((output / (std::string(spec.containerName) + ".dat")).string()))
        {
            error = packer.LastError();
            return false;
        }
    }
    // The built-in location packs beside the containers, in the program
    // folder's content folder, and the sample content beside them.
    return BuildCustomContent(sourceFolder, output.string(), error);
}

// Creates an object of the class and writes it out untouched, which gives a source text holding
// the class's initial values.
bool WriteDefaultsXML(const std::string& className, std::string& xml, std::string& error)
{
    const SourceKind* kind = FindKind(className.c_str());
    const RTTIClass* contentKind = FindCustomContentKind(className.c_str());
    // The data build's classes are tried first, then the custom content kinds. An unknown name
    // leaves the object null and shares the failure message below.
    ObjectPointer object = kind != nullptr          ? Create(*kind->record)
                           : contentKind != nullptr ? Create(*contentKind)
                                                    : nullptr;
    Dynarray<char> text;
    if (!object || !XMLSerializeToText(*object, text))
    {
        error = "no XML source class " + className;
        return false;
    }
    // The length is taken from the array's size, so the text does not need a closing zero; a line
    // break is then added to end the last line.
    xml.assign(text.Data, static_cast<size_t>(text.CurrentSize));
    xml += '\n';
    return true;
}
} // namespace databuild
