/*
 * Converts template sources one at a time and gathers what the folder's index needs. Convert links
 * the template kinds, checks the recipe classes, then has the writer produce the binary record,
 * with AttachSideFiles called back to add skeleton and mesh. Each success adds an entry to
 * m_entries, and WriteIndex turns these into the index, so it belongs after the last Convert.
 */
#include "TemplateConversion.h"

#include "MeshConversion.h"
#include "SkeletonConversion.h"
#include "UIRecipeSourceCheck.h"

#include "ai/trees/BehaviourTreeClasses.h"
#include "effects/EffectKinds.h"
#include "game/bt/GameTaskClasses.h"
#include "game/entities/GameEntityKinds.h"
#include "resources/templates/TemplateDataWriter.h"
#include "scene/loading/SceneTemplateKinds.h"

namespace databuild
{
namespace
{
constexpr const char* kSourceExtension = ".template";
constexpr const char* kBinaryExtension = ".BinaryTemplate";
constexpr const char* kRootFolderName = "templates";

bool EndsWith(const std::string& text, const std::string& end)
{
    // Letter case counts here: "Orc.Template" is not a source.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The template's side files (a mesh template's skeleton, then its mesh,
// whose bones are the skeleton's); `context` is the error text.
bool AttachSideFiles(EntityTemplate& entityTemplate, const char* sourceName, void* context)
{
    std::string& error = *static_cast<std::string*>(context);
    // The skeleton must come first, and a failure there skips the mesh, so the error text stays
    // the skeleton's.
    return AttachSkeleton(entityTemplate, sourceName, error) && AttachMesh(entityTemplate, sourceName, error);
}
} // namespace

bool IsTemplateSource(const std::string& pathInMount)
{
    return EndsWith(pathInMount, kSourceExtension);
}

bool TemplateIndexBuilder::Convert(const std::string& source, std::string& pathInMount,
                                   const std::string& sourceName, std::vector<u8>& record, std::string& error)
{
    // Template kinds above the resources library register themselves only
    // once something refers to them.
    LinkBehaviourTreeClasses();
    LinkEffectKinds();
    LinkSceneTemplateKinds();
    LinkGameEntityKinds();
    LinkGameTaskClasses();
    if (!CheckUIRecipeClasses(source, sourceName, error))
        return false;
    Entry entry;
    Dynarray<u8> bytes;
    std::string sideFileError;
    if (!ConvertTemplateSource(source.c_str(), sourceName.c_str(), entry.guid, entry.typeId, bytes,
                               &AttachSideFiles, &sideFileError))
    {
        // A side file's own message is preferred; an empty one means the template source itself
        // was refused.
        error = !sideFileError.empty() ? sideFileError
                                       : sourceName + ": not a readable template source (the log says why)";
        return false;
    }
    // The path must end in the source extension, as IsTemplateSource tests. "units/Orc.template"
    // is indexed as "units/Orc" and renamed to "units/Orc.BinaryTemplate".
    entry.path = pathInMount.substr(0, pathInMount.size() - std::string(kSourceExtension).size());
    record.assign(bytes.Data, bytes.Data + bytes.Size());
    pathInMount = entry.path + kBinaryExtension;
    // Reached only on success, so a refused source leaves no trace in the index.
    m_entries.push_back(std::move(entry));
    return true;
}

bool TemplateIndexBuilder::WriteIndex(std::vector<u8>& index, std::string& error) const
{
    std::vector<TemplateIndexEntry> entries;
    // These entries point into the strings of m_entries, which must not change until the index is
    // written.
    for (const Entry& entry : m_entries)
        entries.push_back({entry.path.c_str(), entry.guid, entry.typeId});
    Dynarray<u8> bytes;
    if (!WriteTemplateIndex(entries.data(), static_cast<u32>(entries.size()), kRootFolderName, bytes))
    {
        error = std::string(kIndexName) + ": the templates cannot be indexed (the log says why)";
        return false;
    }
    index.assign(bytes.Data, bytes.Data + bytes.Size());
    return true;
}
} // namespace databuild
