/*
 * Runs the current scene's own script from the "scenes" folder, named after the scene or after the
 * scene and a suffix joined by a dot. A name that fails the path check or is too long is refused
 * with a warning, so ExecuteFile gets a whole name or is not called.
 */
#include "game/flow/DravonGameDelegate.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/script/ScriptFileNames.h"
#include "script/LuaWrapper.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kSceneScriptFolder = "scenes";
} // namespace

bool DravonGameDelegate::RunSceneScript()
{
    const char* scene = GetGame().GetCurrentSceneName();
    if (scene == nullptr || *scene == '\0')
    {
        return false;
    }
    const char* suffix = m_sceneScriptSuffix.GetText();
    // A null and an empty suffix count as none; otherwise an empty one would leave a dot at the
    // end of the name.
    const bool hasSuffix = suffix != nullptr && *suffix != '\0';
    if (!IsScriptFileNamePath(scene) || (hasSuffix && !IsScriptFileNamePath(suffix)))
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
    // snprintf returns the length the full text needs, even when it had to cut it, so a cut name
    // shows here. Scene "a/b" with suffix "c" gives "a/b.c", length 5.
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
