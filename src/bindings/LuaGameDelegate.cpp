/*
 * Turns the game's events into Lua method calls and lists script files for distribution packages.
 * A handler pushes its arguments on the global host's stack, then calls the method of the same
 * name either on the Game object or on this delegate, with the number of arguments it pushed.
 * LoadMainScript sets up both classes, and the handlers rely on the methods the scripts store
 * there. The two report methods instead run scripts while a registry records the files executed,
 * then turn the recorded paths into package entries.
 */
#include "bindings/LuaGameDelegate.h"

#include "app/game/Game.h"
#include "bindings/replication/LuaReplication.h"
#include "core/log/GameConsole.h"
#include "core/text/CodePage.h"
#include "filesystem/FileSystem.h"
#include "reflection/config/ProjectConfig.h"
#include "scene/entities/Entity.h"
#include "scene/hooks/InitBatch.h"
#include "scene/replication/MPPropertySet.h"
#include "script/DistributionFileList.h"
#include "script/LuaScriptRegistry.h"
#include "script/LuaWrapper.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <strings.h>

namespace
{
const char* const kGameClass = "Game";
const char* const kCommonScripts = "common/scripts";
const char* const kScenes = "scenes";
constexpr u32 kNameSize = 260;
// The variant value that means no variation is chosen; the scene then runs under its plain name.
constexpr u8 kNoVariant = 255;

// Installs a registry as the host's file listener for the duration of a
// report's script runs; the slot is cleared before the paths are read.
class ScopedScriptRegistry
{
public:
    // The host keeps the registry's address, so the registry must outlive this object.
    explicit ScopedScriptRegistry(LuaScriptRegistry& registry)
    {
        g_luaWrapper.SetFileExecutionCallback(&registry);
    }
    // Sets the slot to null rather than to an earlier listener, so these scopes must not be
    // nested.
    ~ScopedScriptRegistry() { g_luaWrapper.SetFileExecutionCallback(nullptr); }
    // A copy would clear the slot at its own end while the first object still relied on it.
    ScopedScriptRegistry(const ScopedScriptRegistry&) = delete;
    ScopedScriptRegistry& operator=(const ScopedScriptRegistry&) = delete;
};

// Adds "<path without its first 7 characters>.lua" for every collected path
// that starts with `prefix` (compared without regard to case); the others
// are logged with `outsideMessage` and skipped.
void ListCollectedScripts(const LuaScriptRegistry& registry, const char* prefix, bool messageNamesPath,
                          const char* outsideMessage, DistributionFileList* resources)
{
    const size_t prefixLength = std::strlen(prefix);
    for (u32 i = 0; i < registry.GetCount(); ++i)
    {
        const char* path = registry.GetPath(i);
        if (strncasecmp(path, prefix, prefixLength) != 0)
        {
            // With messageNamesPath the message is itself the format and must hold exactly one %s
            // for the path; without it the message is printed as plain text.
            if (messageNamesPath)
                GameConsole::PrintErrorMessage(kChannelScriptFiles, outsideMessage, path);
            else
                GameConsole::PrintErrorMessage(kChannelScriptFiles, "%s", outsideMessage);
            continue;
        }
        // The spare 8 bytes hold the ending and the terminator. For example,
        // "common/scripts/ai/Guard" is listed as "scripts/ai/Guard.lua", and "scenes/Harbor" as
        // "Harbor.lua".
        char listed[LuaScriptRegistry::kPathSize + 8];
        // Both prefixes are at least 7 characters: "common/" or "scenes/".
        std::snprintf(listed, sizeof(listed), "%s.lua", path + 7);
        // Without a list the paths are still checked and the misplaced ones logged.
        if (resources)
            resources->AddUnique(listed);
    }
}
} // namespace

Game* LuaGameDelegate::GameObject() const
{
    // A delegate with no game of its own speaks for the global one.
    return m_game ? m_game : &GetGame();
}

bool LuaGameDelegate::CallGame(const char* method, i32 nargs, i32 nresults)
{
    // The caller has already pushed nargs values, the first argument deepest; a wrong count would
    // hand the method other values from the stack.
    return g_luaWrapper.CallClassMethod(nargs, nresults, GameObject(), kGameClass, method);
}

bool LuaGameDelegate::CallDelegate(const char* method, i32 nargs, i32 nresults)
{
    // The class name comes from the object, so it matches the one LoadMainScript registered.
    return g_luaWrapper.CallClassMethod(nargs, nresults, this, GetLuaClassName(), method);
}

bool LuaGameDelegate::AskDelegate(const char* method, bool fallback)
{
    // One result is asked for. A failed call leaves no answer to read, so the fallback is returned
    // without a pop.
    if (!CallDelegate(method, 0, 1))
        return fallback;
    const bool answer = g_luaWrapper.ToBool(-1);
    // The answer is copied out before it is popped; leaving it would grow the stack with every
    // question.
    g_luaWrapper.Pop(1);
    return answer;
}

bool LuaGameDelegate::CanSleep()
{
    // If the script gives no answer, sleeping is allowed.
    return AskDelegate("CanSleep", true);
}

void LuaGameDelegate::LoadMainScript()
{
    // The classes must exist before Main.lua stores its methods in them.
    g_luaWrapper.RegisterClass(kGameClass, nullptr);
    g_luaWrapper.RegisterClass(GetLuaClassName(), nullptr);
    g_luaWrapper.ExecuteFile("Main", kCommonScripts, true);
}

void LuaGameDelegate::OnInit()
{
    // The base class finishes its own start before the script's OnInit runs.
    GameDelegate::OnInit();
    CallGame("OnInit");
}

void LuaGameDelegate::OnAfterInit()
{
    CallGame("OnAfterInit");
}

void LuaGameDelegate::OnQuit()
{
    // Goes to the delegate's class, unlike OnClose and OnAfterClose, which go to Game.
    CallDelegate("OnQuit");
}

void LuaGameDelegate::OnClose()
{
    CallGame("OnClose");
}

void LuaGameDelegate::OnAfterClose()
{
    CallGame("OnAfterClose");
}

void LuaGameDelegate::OnSwitchScene(const char* sceneName)
{
    g_luaWrapper.PushString(sceneName);
    CallGame("OnSwitchScene", 1);
}

void LuaGameDelegate::OnSwitchSceneAfterNetEntitiesDestroyed()
{
    CallGame("OnSwitchSceneAfterNetEntitiesDestroyed");
}

void LuaGameDelegate::InitEntityScript(Entity* entity)
{
    // No method is called by name here; the init batch runs the entity's script start.
    InitBatch::RunFor(entity);
}

void LuaGameDelegate::OnDuringSwitchScene()
{
    CallGame("OnDuringSwitchScene");
}

void LuaGameDelegate::OnAfterSwitchScene()
{
    CallGame("OnAfterSwitchScene");
}

// The flag is not passed on: the script's method gets no argument. The same holds for
// OnAppDeactivate.
void LuaGameDelegate::OnAppActivate(bool)
{
    CallGame("OnAppActivate");
}

void LuaGameDelegate::OnAppDeactivate(bool)
{
    CallGame("OnAppDeactivate");
}

void LuaGameDelegate::OnCancelCurrentGame()
{
    CallDelegate("OnCancelCurrentGame");
}

void LuaGameDelegate::OnGameCenterMatchingCompleted(i32 value)
{
    // Scripts get a boolean: any value other than 0 arrives as true.
    g_luaWrapper.PushBool(value != 0);
    CallDelegate("OnGameCenterMatchingCompleted", 1);
}

void LuaGameDelegate::OnMultiplayerRoomCreated()
{
    CallDelegate("OnMultiplayerRoomCreated");
}

void LuaGameDelegate::OnMultiplayerRoomJoined()
{
    CallDelegate("OnMultiplayerRoomJoined");
}

bool LuaGameDelegate::OnBigFrameTick()
{
    // The answer is the base class's, taken before the script runs; the script's method cannot
    // change it.
    const bool answer = GameDelegate::OnBigFrameTick();
    CallDelegate("OnBigFrameTick");
    return answer;
}

void LuaGameDelegate::OnTick()
{
    // Opens the profiled span that OnAfterTick closes, so the two must be called in pairs.
    // Whatever script work runs between them, such as a smooth tick, falls inside the span.
    g_luaWrapper.BeginProfiledTick();
    CallDelegate("OnTick");
}

void LuaGameDelegate::OnSmoothTick()
{
    CallDelegate("OnSmoothTick");
}

void LuaGameDelegate::OnAfterTick()
{
    CallDelegate("OnAfterTick");
    // Closed only after the script's own OnAfterTick, so that call is measured too.
    g_luaWrapper.EndProfiledTick();
}

void LuaGameDelegate::OnPauseTick()
{
    CallDelegate("OnPauseTick");
}

void LuaGameDelegate::OnTickInput()
{
    CallDelegate("OnTickInput");
}

void LuaGameDelegate::OnInputEvent(i32 kind, u32 value)
{
    // The push order is the order of the script method's parameters: kind first, then value.
    g_luaWrapper.PushInt(kind);
    g_luaWrapper.PushUInt(value);
    CallDelegate("OnInputEvent", 2);
}

void LuaGameDelegate::OnInputConfigChanged()
{
    CallGame("OnInputConfigChanged");
}

void LuaGameDelegate::OnScreenResolutionChanged()
{
    CallGame("OnScreenResolutionChanged");
}

void LuaGameDelegate::OnBackPressed()
{
    CallGame("OnBackPressed");
}

void LuaGameDelegate::OnXBoxLiveLoginFinished()
{
    CallGame("OnXBoxLiveLoginFinished");
}

// Converts the line to UTF-8 in two passes, one to measure and one to write, then passes it on
// with the flag and the entry type. A line that cannot be converted still arrives, as an empty
// text.
void LuaGameDelegate::OnChatMessage(bool flag, i32 entryType, const unichar* line)
{
    // Counts units up to the terminator; a null line counts as length 0.
    i32 length = 0;
    while (line && line[length])
        ++length;
    i32 bytes = 0;
    if (!NarrowLength(&bytes, line, length, kCodePageUtf8))
        bytes = 0;
    // One byte more than the text, for the terminator: "Hé" is 2 units and 3 bytes in UTF-8, so 4
    // bytes are allocated. When memory runs out the message is dropped before anything is pushed,
    // which keeps the stack level.
    std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<size_t>(bytes) + 1u]);
    if (!text)
        return;
    if (!ToNarrowN(text.get(), bytes + 1, line, length, kCodePageUtf8))
        bytes = 0;
    // Written in every case, so after a failed conversion the buffer reads as an empty string.
    text[bytes] = '\0';
    g_luaWrapper.PushBool(flag);
    g_luaWrapper.PushInt(entryType);
    g_luaWrapper.PushString(text.get());
    CallDelegate("OnChatMessage", 3);
}

void LuaGameDelegate::OnLobbyUpdated()
{
    CallDelegate("OnLobbyUpdated");
}

void LuaGameDelegate::OnLobbyJoinRequested()
{
    CallDelegate("OnLobbyJoinRequested");
}

void LuaGameDelegate::OnLobbyGameStartRequest(u32 a, i32 b, bool c, bool d)
{
    // All four values are pushed in parameter order, and the count of 4 below must follow any
    // change here.
    g_luaWrapper.PushUInt(a);
    g_luaWrapper.PushInt(b);
    g_luaWrapper.PushBool(c);
    g_luaWrapper.PushBool(d);
    CallDelegate("OnLobbyGameStartRequest", 4);
}

void LuaGameDelegate::OnLobbyError(i32 code)
{
    g_luaWrapper.PushInt(code);
    CallDelegate("OnLobbyError", 1);
}

void LuaGameDelegate::DistributionInit()
{
    // Runs the distribution script in place of Main and calls the script's OnInit directly,
    // without the base class's OnInit.
    g_luaWrapper.ExecuteFile("DistributionMain", kCommonScripts, true);
    CallGame("OnInit");
}

void LuaGameDelegate::DistributionClose()
{
    CallGame("OnClose");
}

void LuaGameDelegate::ReportCommonResources(const char* name, DistributionFileList* resources)
{
    // Declared outside the inner block, so the collected paths remain readable once the listener
    // is removed.
    LuaScriptRegistry registry;
    {
        ScopedScriptRegistry installed(registry);
        // Run again here even after DistributionInit, because only files executed while the
        // registry listens are recorded.
        g_luaWrapper.ExecuteFile("DistributionMain", kCommonScripts, true);
        // The name is data: it goes in as an argument, never into script text.
        g_luaWrapper.PushString(name);
        g_luaWrapper.CallGlobalFunction("ReportCommonResources", 1, 0);
    }
    // This message has no place for a path, hence the false.
    ListCollectedScripts(registry, "common/scripts/", false,
                         "One of script files includes something out of common/scripts directory. Such "
                         "script will not be included in the distribution package",
                         resources);
}

// Lists a scene's sequence file, its script for each difficulty that exists, and then every scene
// script the report functions execute. AddUnique keeps a file found both ways from being listed
// twice.
void LuaGameDelegate::ReportLocalSceneResources(const char* sceneName, DistributionFileList* resources)
{
    if (!sceneName || !*sceneName)
        return;
    FileSystem& files = FileSystem::Get();
    // The longest ending, ".SceneSequences", is 15 characters, so 16 more bytes hold it and the
    // terminator. Longer names are cut by snprintf, not written past the end.
    char name[kNameSize + 16];
    if (files.DataFileExists(sceneName, "SceneSequences", kScenes))
    {
        std::snprintf(name, sizeof(name), "%s.SceneSequences", sceneName);
        if (resources)
            resources->AddUnique(name);
    }
    // The null entry stands for the scene's plain script: "Harbor" gives Harbor, Harbor_easy,
    // Harbor_medium and Harbor_hard.
    const char* const difficulties[] = {nullptr, "easy", "medium", "hard"};
    for (const char* difficulty : difficulties)
    {
        char script[kNameSize];
        if (difficulty)
            std::snprintf(script, sizeof(script), "%s_%s", sceneName, difficulty);
        else
            std::snprintf(script, sizeof(script), "%s", sceneName);
        // Not every scene has every difficulty; a missing script is skipped without a message.
        if (!files.DataFileExists(script, "lua", kScenes))
            continue;
        std::snprintf(name, sizeof(name), "%s.lua", script);
        if (resources)
            resources->AddUnique(name);
    }

    LuaScriptRegistry registry;
    {
        ScopedScriptRegistry installed(registry);
        // The sequences are unregistered and registered again while the registry listens, so
        // script files executed by the registration are recorded along with those of the report.
        g_luaWrapper.ExecuteString("UnregisterAllScriptSequences()");
        g_luaWrapper.ExecuteString("RegisterAllScriptSequences()");
        g_luaWrapper.ExecuteString("ReportLocalSceneResources()");
    }
    ListCollectedScripts(registry, "scenes/", true,
                         "One of local scene script files includes something out of scene directory (%s). "
                         "Such script will not be included in the distribution package",
                         resources);
}

void LuaGameDelegate::OnGameHosted(i32 result)
{
    g_luaWrapper.PushInt(result);
    CallDelegate("OnGameHosted", 1);
}

void LuaGameDelegate::OnGameJoined(i32 result)
{
    g_luaWrapper.PushInt(result);
    CallDelegate("OnGameJoined", 1);
}

void LuaGameDelegate::OnGameDisconnected(i32 reason)
{
    g_luaWrapper.PushInt(reason);
    CallDelegate("OnGameDisconnected", 1);
}

bool LuaGameDelegate::OnPlayerConnecting()
{
    // Without an answer from the script the result is false, the opposite of CanSleep's fallback.
    return AskDelegate("OnPlayerConnecting", false);
}

void LuaGameDelegate::OnPlayerConnected(Player* player, u32, u32)
{
    // The player goes in as a "Player" userdata. The two numbers are not passed to the script,
    // here or in the ready, stall and resume handlers.
    g_luaWrapper.PushUserType(player, "Player");
    CallDelegate("OnPlayerConnected", 1);
}

void LuaGameDelegate::OnPlayerReady(Player* player, u32, u32)
{
    g_luaWrapper.PushUserType(player, "Player");
    CallDelegate("OnPlayerReady", 1);
}

void LuaGameDelegate::OnPlayerDisconnected(Player* player, u32 reason, u32)
{
    g_luaWrapper.PushUserType(player, "Player");
    // Of the two numbers only the reason reaches the script, as its second argument.
    g_luaWrapper.PushUInt(reason);
    CallDelegate("OnPlayerDisconnected", 2);
}

void LuaGameDelegate::OnPlayerConnectionStall(Player* player, u32, u32)
{
    g_luaWrapper.PushUserType(player, "Player");
    CallDelegate("OnPlayerConnectionStall", 1);
}

void LuaGameDelegate::OnPlayerConnectionResume(Player* player, u32, u32)
{
    g_luaWrapper.PushUserType(player, "Player");
    CallDelegate("OnPlayerConnectionResume", 1);
}

void LuaGameDelegate::OnTornOff(Entity* entity)
{
    // Called on the entity itself under its own script class, not on the delegate; a null entity
    // is ignored.
    if (entity)
        g_luaWrapper.CallClassMethod(0, 0, entity, entity->GetLuaClassName(), "OnTornOff");
}

void LuaGameDelegate::CallReplicatedMethod(Player* target, MPMethodCall* call)
{
    // The replication object is looked up from the interpreter at each call, not kept. If there is
    // none, or the call is null, the request is dropped.
    LuaReplication* replication = LuaReplication::Find(g_luaWrapper.GetState());
    if (replication && call)
        replication->CallReplicatedMethod(target, *call);
}

void LuaGameDelegate::SetEntityReplicatedProperty(MPPropertyMessage* message)
{
    LuaReplication* replication = LuaReplication::Find(g_luaWrapper.GetState());
    // Only the message's target is handed over; the replication object gets nothing else from the
    // message.
    if (replication && message)
        replication->SetEntityReplicatedProperty(message->Target);
}

// Runs the current scene's script from the scenes folder, choosing the variation's file when one
// is in use. Without a current scene nothing runs.
void LuaGameDelegate::RunSceneLocalLuaFiles()
{
    const Game* game = GameObject();
    const char* scene = game->GetCurrentSceneName();
    if (!scene || !*scene)
        return;
    const u8 variant = game->GetSceneVariantInUse();
    const DynarraySafe<NameString>& variations = g_projectConfig.m_sceneVariations;
    char name[kNameSize * 2];
    // The index check also covers a variant beyond the configured list. With variations "day" and
    // "night", scene "Harbor" and variant 1 run "Harbor_night", while variant 2 or 255 runs
    // "Harbor". A scene with "MainMenu" in its name, in exactly that case, always runs its plain
    // script.
    if (variant != kNoVariant && variant < variations.Size() && !std::strstr(scene, "MainMenu"))
        std::snprintf(name, sizeof(name), "%s_%s", scene, variations[variant].c_str());
    else
        std::snprintf(name, sizeof(name), "%s", scene);
    g_luaWrapper.ExecuteFile(name, kScenes, true);
}
