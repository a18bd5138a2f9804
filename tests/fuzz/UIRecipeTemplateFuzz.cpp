// Reads a UI recipe template from arbitrary bytes in its binary record form,
// in the template loader's mode (every recipe starts its texture loads),
// then writes it again in both forms, reaches every recipe with resource
// flags and releases, and destroys it: nothing read from a file may crash
// the reading, the walks over the tree or its destruction.
//
// With VX_FUZZ_WRITE_SEED set, writes valid records there (and, when
// VX_FUZZ_UI_RECIPES names the project's folder of UI recipe sources, each
// recipe there converted as the data build converts it, to that path plus
// ".sample." and the source's name) and exits.
#include "TemplateFuzzSeeds.h"
#include "core/log/GameConsole.h"
#include "reflection/ClassFactory.h"
#include "resources/templates/TemplateDataWriter.h"
#include "ui/recipes/UIElementRecipeKinds.h"
#include "ui/recipes/UIRecipeTemplate.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

// The template type of UI recipe templates.
constexpr u32 kUIRecipeSeedTemplateType = 10;

// Whether a template source's stub names the UI recipe template type.
bool IsUIRecipeSource(const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str());
    const TiXmlElement* stub = document.FirstChildElement("TemplateStub");
    int type = -1;
    return stub != nullptr && stub->QueryIntAttribute("Type", &type) == TIXML_SUCCESS &&
           type == static_cast<int>(kUIRecipeSeedTemplateType);
}

// The project's own UI recipes as seeds: every ".template" source of the
// folder VX_FUZZ_UI_RECIPES names, in name order. False when one cannot be
// converted or written.
bool WriteSampleRecipeSeeds(const std::string& path)
{
    const char* folder = std::getenv("VX_FUZZ_UI_RECIPES");
    if (folder == nullptr)
        return true;
    std::vector<std::filesystem::path> sources;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        if (entry.path().extension() == ".template")
            sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    bool written = !error;
    for (const std::filesystem::path& source : sources)
    {
        std::ifstream file(source, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        SimpleGUID guid;
        u32 typeId = 0;
        Dynarray<u8> record;
        const std::string name = source.filename().string();
        // The folder also holds the canvases of UI in the world, templates
        // of another type that this program cannot convert.
        if (!IsUIRecipeSource(text.str()))
            continue;
        if (!ConvertTemplateSource(text.str().c_str(), name.c_str(), guid, typeId, record) ||
            typeId != kUIRecipeSeedTemplateType)
        {
            written = false;
            continue;
        }
        written = WriteSeedFile(path + ".sample." + source.stem().string(),
                                std::string(reinterpret_cast<const char*>(record.Data),
                                            static_cast<size_t>(record.Size()))) &&
                  written;
    }
    return written;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refused records log every time; the fuzzer needs none of it.
    GameConsole::SetMinimumSeverity(5);
    if (const char* path = std::getenv("VX_FUZZ_WRITE_SEED");
        path != nullptr && !WriteSampleRecipeSeeds(path))
        std::exit(1);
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
