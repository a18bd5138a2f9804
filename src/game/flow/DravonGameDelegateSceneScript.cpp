#include "game/flow/DravonGameDelegate.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "script/LuaWrapper.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kSceneScriptFolder = "scenes";

bool SceneScriptNameCharAllowed(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '!' || c == '-';
}

// A scene name or suffix names a file under "scenes" only: its parts hold
// letters, digits, "_", "!" and "-" and are joined by single "/", so it can
// hold no "." or "..", start at no root and end in no folder.
bool SceneScriptNamePartsValid(const char* text)
{
    bool partEmpty = true;
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c == '/')
        {
            if (partEmpty)
            {
                return false;
            }
            partEmpty = true;
        }
        else if (SceneScriptNameCharAllowed(*c))
        {
            partEmpty = false;
        }
        else
        {
            return false;
        }
    }
    return !partEmpty;
}
} // namespace

bool DravonGameDelegate::RunSceneScript()
{
    const char* scene = GetGame().GetCurrentSceneName();
    if (scene == nullptr || *scene == '\0')
    {
        return false;
    }
    const char* suffix = m_sceneScriptSuffix.GetText();
    const bool hasSuffix = suffix != nullptr && *suffix != '\0';
    if (!SceneScriptNamePartsValid(scene) || (hasSuffix && !SceneScriptNamePartsValid(suffix)))
    {
        GameConsole::PrintWarningMessage(kChannelScriptFiles,
                                         "Scene script refused: \"%s\" with suffix \"%s\"", scene,
                                         hasSuffix ? suffix : "");
        return false;
    }
    // One more for the terminator: a name of exactly the buffer's size fits,
    // a longer one is refused rather than cut to some other file's name.
    char name[kSceneScriptNameSize + 1];
    const int length = hasSuffix ? std::snprintf(name, sizeof(name), "%s.%s", scene, suffix)
                                 : std::snprintf(name, sizeof(name), "%s", scene);
    if (length < 0 || static_cast<u32>(length) > kSceneScriptNameSize)
    {
        GameConsole::PrintWarningMessage(
            kChannelScriptFiles,
            "Scene script refused: the name of scene \"%.64s...\" is longer than %u "
            "characters",
            scene, kSceneScriptNameSize);
        return false;
    }
    return g_luaWrapper.ExecuteFile(name, kSceneScriptFolder, true);
}
