// A recipe's prefab: "Prefab" names a recipe of another UI recipe template
// as "template/path/SubRecipe". The template path gains the project's "UI
// prefab path prefix"; the recipe system only preloads that template, and
// code that reads the prefab instantiates it.
#include "core/log/GameConsole.h"
#include "reflection/config/ProjectConfig.h"
#include "resources/templates/TemplateManager.h"
#include "ui/recipes/UIElementRecipe.h"

#include <cstring>

namespace
{
constexpr u8 kPrefabLogChannel = 3;

// The longest text `out` of `size` bytes takes, within the paths' limit.
u32 PrefabTextLimit(u32 size)
{
    const u32 room = size - 1;
    return room < UIElementRecipe::kMaxPrefabPathCharacters ? room
                                                            : UIElementRecipe::kMaxPrefabPathCharacters;
}

// Copies the pieces into `out` when they fit; otherwise logs and leaves an
// empty text, so a long text is never cut into another template's name.
bool JoinPrefabPieces(char* out, u32 size, const char* prefab, const char* const* pieces, const u32* lengths,
                      u32 count)
{
    if (out == nullptr || size == 0)
        return false;
    out[0] = 0;
    u32 total = 0;
    for (u32 i = 0; i < count; ++i)
        total += lengths[i];
    const u32 limit = PrefabTextLimit(size);
    if (total > limit)
    {
        GameConsole::PrintErrorMessage(kPrefabLogChannel,
                                       "Prefab [%s] gives a part longer than %u characters", prefab, limit);
        return false;
    }
    char* write = out;
    for (u32 i = 0; i < count; ++i)
    {
        std::memcpy(write, pieces[i], lengths[i]);
        write += lengths[i];
    }
    *write = 0;
    return true;
}
} // namespace

bool UIElementRecipe::GetPrefabTemplatePath(char* out, u32 size) const
{
    if (out != nullptr && size > 0)
        out[0] = 0;
    if (m_prefab.IsEmpty())
        return false;
    const char* prefab = m_prefab.c_str();
    const char* lastSlash = std::strrchr(prefab, '/');
    const u32 partLength = static_cast<u32>(lastSlash != nullptr ? lastSlash - prefab : std::strlen(prefab));

    const char* prefix =
        g_projectConfig.m_uiPrefabPathPrefix != nullptr ? g_projectConfig.m_uiPrefabPathPrefix : "";
    const u32 prefixLength = static_cast<u32>(std::strlen(prefix));
    const bool addSlash = prefixLength > 0 && prefix[prefixLength - 1] != '/';
    const char* const pieces[] = {prefix, "/", prefab};
    const u32 lengths[] = {prefixLength, addSlash ? 1u : 0u, partLength};
    return JoinPrefabPieces(out, size, prefab, pieces, lengths, 3);
}

bool UIElementRecipe::GetPrefabRecipeName(char* out, u32 size) const
{
    if (out != nullptr && size > 0)
        out[0] = 0;
    if (m_prefab.IsEmpty())
        return false;
    const char* prefab = m_prefab.c_str();
    const char* lastSlash = std::strrchr(prefab, '/');
    const char* name = lastSlash != nullptr ? lastSlash + 1 : prefab;
    const u32 length = static_cast<u32>(std::strlen(name));
    return JoinPrefabPieces(out, size, prefab, &name, &length, 1);
}

void UIElementRecipe::PreloadResources()
{
    char path[kMaxPrefabPathCharacters + 1];
    if (GetPrefabTemplatePath(path, sizeof(path)) && path[0] != 0)
        GetTemplateManager().RequestTemplate(path);
}
