// Reads a UI recipe template from arbitrary bytes in its binary record form,
// in the template loader's mode (every recipe starts its texture loads),
// then writes it again in both forms, reaches every recipe with resource
// flags and releases, and destroys it: nothing read from a file may crash
// the reading, the walks over the tree or its destruction.
//
// With VX_FUZZ_WRITE_SEED set, writes valid records there and exits: the
// sample record, then the record of each UI recipe template source named on
// the command line (the project's own recipes, from the seed script).
#include "TemplateFuzzSeeds.h"
#include "core/log/GameConsole.h"
#include "reflection/ClassFactory.h"
#include "ui/recipes/UIElementRecipeKinds.h"
#include "ui/recipes/UIRecipeTemplate.h"

#include <tinyxml.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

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

// The UI recipe template type of template headers.
constexpr u32 kUIRecipeFuzzTemplateType = 10;

void WriteRecipeSeeds(const std::string& path, int argc, char** argv)
{
    bool written = WriteSeedFile(path + ".0", SampleRecord());
    u32 index = 1;
    for (int i = 1; i < argc; ++i)
    {
        std::ifstream file(argv[i], std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        SimpleGUID guid;
        u32 typeId = 0;
        Dynarray<u8> record;
        if (!file || !ConvertTemplateSource(source.c_str(), argv[i], guid, typeId, record) ||
            typeId != kUIRecipeFuzzTemplateType)
            continue;
        const std::string bytes(reinterpret_cast<const char*>(record.Data),
                                static_cast<size_t>(record.Size()));
        written = WriteSeedFile(path + "." + std::to_string(index++), bytes) && written;
    }
    std::exit(written ? 0 : 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Refused records log every time; the fuzzer needs none of it.
    GameConsole::SetMinimumSeverity(5);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteRecipeSeeds(seedPath, *argc, *argv);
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
