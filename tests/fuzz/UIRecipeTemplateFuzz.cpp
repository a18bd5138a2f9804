// Reads a UI recipe template from arbitrary bytes in its binary record form,
// in the template loader's mode (every recipe starts its texture loads),
// then writes it again in both forms, reaches every recipe with resource
// flags and releases, and destroys it: nothing read from a file may crash
// the reading, the walks over the tree or its destruction.
//
// With VX_FUZZ_WRITE_SEED set, writes valid records there and exits: a
// screen of every recipe kind, and every UI layout of the project's data
// (data/templates/UI), converted from its source as the data build does.
#include "TemplateFuzzSeeds.h"
#include "core/log/GameConsole.h"
#include "reflection/ClassFactory.h"
#include "ui/recipes/UIElementRecipeKinds.h"
#include "ui/recipes/UIRecipeTemplate.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
// The recipe kinds a layout may hold; a name the program does not know
// makes no recipe.
const char* const kKindNames[] = {
    "UIElementRecipe",    "UIBlurRecipe",         "UIClipboardRecipe",      "UILayoutRecipe",
    "UIListRecipe",       "UIRoundListRecipe",    "UIPageRecipe",           "UIPanelRecipe",
    "UIPictureRecipe",    "UIButtonRecipe",       "UIRadioContainerRecipe", "UIRoundedRectRecipe",
    "UIScrollPaneRecipe", "UITemplateViewRecipe", "UITextRecipe",           "UIUniTextInputRecipe",
};

UIElementRecipe* MakeRecipe(const char* className)
{
    RTTIPolyBaseClass* made = ClassFactory::Create(className);
    if (auto* recipe = dynamic_cast<UIElementRecipe*>(made))
        return recipe;
    delete made;
    return nullptr;
}

// A screen holding one recipe of every kind, each kind also nested once
// under the previous one.
std::string SampleRecord()
{
    UIRecipeTemplate recipeTemplate;
    recipeTemplate.SetGUID(templatefuzz::GUIDOf(10));
    UIElementRecipe* parent = recipeTemplate.GetOrCreateRootRecipe();
    for (const char* name : kKindNames)
    {
        if (UIElementRecipe* recipe = MakeRecipe(name))
            parent->GetChildren().Add(recipe);
        if (UIElementRecipe* nested = MakeRecipe(name))
        {
            parent->GetChildren().Add(nested);
            parent = nested;
        }
    }
    Dynarray<u8> record;
    recipeTemplate.WriteBinaryRecord(record);
    return std::string(reinterpret_cast<const char*>(record.Data), static_cast<size_t>(record.Size()));
}
// ---- The project's layouts as seeds ----
// The binary records of the project's UI layouts, in file-name order; a
// source that does not convert is left out.
std::vector<std::string> ProjectLayoutRecords()
{
    std::vector<std::string> records;
#ifdef VX_UI_RECIPE_SEED_FOLDER
    std::vector<std::filesystem::path> sources;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(VX_UI_RECIPE_SEED_FOLDER, error))
    {
        if (entry.path().extension() == ".template")
            sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    for (const std::filesystem::path& source : sources)
    {
        std::ifstream in(source, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SimpleGUID guid;
        u32 typeId = 0;
        Dynarray<u8> record;
        if (ConvertTemplateSource(text.str().c_str(), source.string().c_str(), guid, typeId, record))
            records.emplace_back(reinterpret_cast<const char*>(record.Data),
                                 static_cast<size_t>(record.Size()));
    }
#endif
    return records;
}

// Written beside the sample record's seed, as "<path>.layout.<n>".
void WriteProjectLayoutSeedsIfAsked()
{
    const char* path = std::getenv("VX_FUZZ_WRITE_SEED");
    if (path == nullptr)
        return;
    const std::vector<std::string> records = ProjectLayoutRecords();
    for (size_t i = 0; i < records.size(); ++i)
        WriteSeedFile(std::string(path) + ".layout." + std::to_string(i), records[i]);
}
// ---- End of the project's layouts as seeds ----
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refused records log every time; the fuzzer needs none of it.
    GameConsole::SetMinimumSeverity(5);
    WriteProjectLayoutSeedsIfAsked();
    templatefuzz::WriteSeedsIfAsked(SampleRecord());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    UIRecipeTemplate recipeTemplate;
    if (!recipeTemplate.ReadBinaryRecord(data, static_cast<u32>(size)))
        return 0;
    Dynarray<u8> again;
    recipeTemplate.WriteBinaryRecord(again);
    TiXmlElement element(UIRecipeTemplate::kRTTIClassName);
    recipeTemplate.XMLSerialize(element, 0);
    recipeTemplate.SetResourceFlags(0x300);
    recipeTemplate.OnManagerShutdown(0);
    return 0;
}
