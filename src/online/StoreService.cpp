/*
 * Holds the one active store and the listeners made for it, from start-up to shut-down.
 * InitStoreService records the store once Init leaves no error, creates the listeners, and only
 * then signs in and pumps, so that callbacks find their listeners in place. Pumping and error
 * logging do nothing while no store is active. MountStoreContainers is independent of all this.
 */
#include "online/StoreService.h"

#include "core/containers/Dynarray.h"
#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "online/StoreListeners.h"

#include <cstdio>

namespace
{
// Borrowed from the caller of InitStoreService, who must keep the store alive until
// ShutdownStoreService has run.
platform::StoreService* g_store = nullptr;
// In creation order; owned.
Dynarray<platform::StoreListener*> g_storeListeners;

constexpr u32 kStoreContainerReaderSlot = 1;
constexpr u32 kStoreContainerHashMultiplier = 0x5BD1E995;
constexpr u32 kStoreContainerExtraParts = 64;

// Answers whether an error was pending, which is how InitStoreService learns the outcome of Init
// and SignIn.
bool LogPendingError(platform::StoreService& store)
{
    const platform::StoreError* error = store.GetError();
    if (error == nullptr)
    {
        return false;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[store] error: %s, %s\n", error->name.c_str(),
                              error->message.c_str());
    return true;
}

template <class Listener> void CreateListener(platform::StoreService& store)
{
    Listener* listener = new Listener(store);
    // A negative result means the array did not take the listener. Deleting it also unregisters
    // it; left alone, it would stay registered with no one to delete it at shut-down. Start-up
    // goes on without that listener.
    if (listener != nullptr && g_storeListeners.Add(listener) < 0)
    {
        delete listener;
    }
}
} // namespace

bool InitStoreService(platform::StoreService& store, const platform::StoreInitOptions& options)
{
    store.Init(options);
    if (LogPendingError(store))
    {
        return false;
    }
    g_store = &store;
    // Listeners are appended, not replaced, so a second start without ShutdownStoreService between
    // would leave two sets and log events twice.
    CreateListener<OperationalStateChangeListener>(store);
    CreateListener<UserStatsAndAchievementsRetrieveListener>(store);
    CreateListener<StatsAndAchievementsStoreListener>(store);
    CreateListener<AchievementChangeListener>(store);
    CreateListener<AuthListener>(store);
    CreateListener<OverlayVisibilityChangeListener>(store);
    CreateListener<OverlayInitializationStateChangeListener>(store);

    // The only store here is the offline one: nobody signs in, the local
    // user is taken.
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[store] Offline store: using the local user, no sign-in\n");
    if (platform::StoreUser* user = store.User())
    {
        user->SignIn();
    }
    // A sign-in error is logged and skips the first pump, but the answer stays true because the
    // store itself has started.
    if (!LogPendingError(store))
    {
        store.ProcessData();
    }
    return true;
}

void ShutdownStoreService()
{
    // Each destructor unregisters through the store, so this loop has to run before Shutdown.
    for (platform::StoreListener* listener : g_storeListeners)
    {
        delete listener;
    }
    // Drops the dangling pointers, so the listener count returns to 0 and a second call deletes
    // nothing.
    g_storeListeners.Free();
    if (g_store != nullptr)
    {
        g_store->Shutdown();
        g_store = nullptr;
    }
}

platform::StoreService* GetActiveStoreService()
{
    return g_store;
}

void ProcessStoreData()
{
    if (g_store != nullptr)
    {
        g_store->ProcessData();
    }
}

void LogStoreSDKError()
{
    if (g_store == nullptr)
    {
        return;
    }
    if (const platform::StoreError* error = g_store->GetError())
    {
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "store error: %d, %s, %s\n",
                                  static_cast<int>(error->type), error->name.c_str(), error->message.c_str());
    }
}

u32 GetStoreListenerCount()
{
    return static_cast<u32>(g_storeListeners.Size());
}

void MountStoreContainers(const char* programFolder)
{
    static const char* const kContainers[] = {"gog.dat", "gog2.dat", "gog3.dat", "gog4.dat"};
    for (const char* container : kContainers)
    {
        char path[kMaxPathLength];
        // With the folder "/opt/game" the first path is "/opt/game/gog.dat". snprintf cuts a path
        // that is too long and still terminates it.
        std::snprintf(path, sizeof(path), "%s/%s", programFolder != nullptr ? programFolder : "", container);
        FileSystem::Get().MountContainer("common", path, kStoreContainerReaderSlot,
                                         kStoreContainerHashMultiplier, kStoreContainerExtraParts);
    }
}
