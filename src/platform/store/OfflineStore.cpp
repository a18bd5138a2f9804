#include "platform/store/OfflineStore.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <sys/stat.h>

namespace platform
{
namespace
{
constexpr u32 kErrorInvalidState = 1;
constexpr u32 kErrorInvalidArgument = 2;
} // namespace

StoreService& GetStoreService()
{
    static OfflineStore s_store;
    return s_store;
}

bool OfflineStore::Init(const StoreInitOptions& options)
{
    ClearError();
    if (m_initialised)
    {
        SetError(kErrorInvalidState, "InvalidStateError", "the store is already initialised");
        return false;
    }
    m_options = options;
    m_initialised = true;
    if (!options.storageFolder.empty())
        m_workshop =
            std::make_unique<OfflineWorkshop>(options.storageFolder, options.workshopAgreementAccepted);
    return true;
}

void OfflineStore::Shutdown()
{
    ClearError();
    m_initialised = false;
    m_signedIn = false;
    m_statsRetrieved = false;
    m_stats = StoreStatsRecord();
    m_pendingEvents.clear();
    m_workshop.reset();
    for (auto& listeners : m_listeners)
    {
        listeners.clear();
    }
}

void OfflineStore::ProcessData()
{
    ClearError();
    // Callbacks may queue further callbacks (a sign-in requests statistics,
    // a workshop listener submits); they are delivered in the same pass,
    // the store's before the workshop's, each oldest first.
    bool delivered = true;
    while (delivered)
    {
        std::vector<std::function<void()>> events;
        events.swap(m_pendingEvents);
        delivered = !events.empty();
        for (auto& event : events)
        {
            event();
        }
        if (m_workshop && m_workshop->DeliverPending())
            delivered = true;
    }
}

std::string OfflineStore::StatsFilePath() const
{
    if (m_options.storageFolder.empty())
    {
        return std::string();
    }
    return m_options.storageFolder + "/store/stats.txt";
}

void OfflineStore::Register(StoreListenerKind kind, StoreListener* listener)
{
    if (listener == nullptr || kind >= StoreListenerKind::Count)
    {
        return;
    }
    auto& listeners = m_listeners[static_cast<size_t>(kind)];
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
    {
        listeners.push_back(listener);
    }
}

void OfflineStore::Unregister(StoreListenerKind kind, StoreListener* listener)
{
    if (kind >= StoreListenerKind::Count)
    {
        return;
    }
    auto& listeners = m_listeners[static_cast<size_t>(kind)];
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

template <class Listener, class Call> void OfflineStore::QueueEvent(StoreListenerKind kind, Call call)
{
    m_pendingEvents.push_back(
        [this, kind, call]()
        {
            // A listener may unregister others while being called: walk a copy
            // and skip those no longer registered.
            const auto snapshot = m_listeners[static_cast<size_t>(kind)];
            for (StoreListener* listener : snapshot)
            {
                const auto& current = m_listeners[static_cast<size_t>(kind)];
                if (std::find(current.begin(), current.end(), listener) != current.end())
                {
                    call(static_cast<Listener*>(listener));
                }
            }
        });
}

void OfflineStore::SignIn()
{
    ClearError();
    if (m_signedIn)
    {
        return;
    }
    m_signedIn = true;
    const u32 state = kStoreStateSignedIn | (m_options.loggedOn ? kStoreStateLoggedOn : 0);
    QueueEvent<StoreAuthListener>(StoreListenerKind::Auth, [](StoreAuthListener* l) { l->OnAuthSuccess(); });
    QueueEvent<StoreOperationalStateChangeListener>(StoreListenerKind::OperationalStateChange,
                                                    [state](StoreOperationalStateChangeListener* l)
                                                    { l->OnOperationalStateChanged(state); });
}

const char* OfflineStore::GetPersonaName()
{
    return m_options.personaName.empty() ? "Player" : m_options.personaName.c_str();
}

void OfflineStore::RequestUserStatsAndAchievements()
{
    ClearError();
    const StoreUserId user = GetUserId();
    if (!m_signedIn)
    {
        SetError(kErrorInvalidState, "InvalidStateError", "no user is signed in");
        return;
    }
    u32 reason = 0;
    bool succeeded = true;
    const std::string path = StatsFilePath();
    struct stat info;
    if (!path.empty() && stat(path.c_str(), &info) == 0)
    {
        std::string error;
        if (!LoadStoreStatsFile(path, m_stats, error))
        {
            // A damaged record is not used; the user starts afresh and the
            // file is replaced at the next store.
            succeeded = false;
            reason = kReasonDamagedFile;
        }
    }
    else
    {
        m_stats = StoreStatsRecord();
    }
    m_statsRetrieved = true;
    if (succeeded)
    {
        QueueEvent<StoreUserStatsAndAchievementsRetrieveListener>(
            StoreListenerKind::UserStatsAndAchievementsRetrieve,
            [user](StoreUserStatsAndAchievementsRetrieveListener* l)
            { l->OnUserStatsAndAchievementsRetrieveSuccess(user); });
    }
    else
    {
        QueueEvent<StoreUserStatsAndAchievementsRetrieveListener>(
            StoreListenerKind::UserStatsAndAchievementsRetrieve,
            [user, reason](StoreUserStatsAndAchievementsRetrieveListener* l)
            { l->OnUserStatsAndAchievementsRetrieveFailure(user, reason); });
    }
}

bool OfflineStore::CheckStatsAccess(const char* name)
{
    ClearError();
    if (!m_signedIn || !m_statsRetrieved)
    {
        SetError(kErrorInvalidState, "InvalidStateError", "statistics and achievements are not retrieved");
        return false;
    }
    if (!IsValidStoreName(name))
    {
        SetError(kErrorInvalidArgument, "InvalidArgumentError", "invalid statistic or achievement name");
        return false;
    }
    return true;
}

bool OfflineStore::GetStatInt(const char* name, i32& value)
{
    if (!CheckStatsAccess(name))
    {
        return false;
    }
    const auto found = m_stats.ints.find(name);
    value = found != m_stats.ints.end() ? found->second : 0;
    return true;
}

bool OfflineStore::SetStatInt(const char* name, i32 value)
{
    if (!CheckStatsAccess(name))
    {
        return false;
    }
    m_stats.ints[name] = value;
    return true;
}

bool OfflineStore::GetStatFloat(const char* name, float& value)
{
    if (!CheckStatsAccess(name))
    {
        return false;
    }
    const auto found = m_stats.floats.find(name);
    value = found != m_stats.floats.end() ? found->second : 0.0f;
    return true;
}

bool OfflineStore::SetStatFloat(const char* name, float value)
{
    if (!CheckStatsAccess(name))
    {
        return false;
    }
    // The record holds finite numbers only: one NaN or infinity stored would
    // make the whole file unreadable at the next retrieve.
    if (!std::isfinite(value))
    {
        SetError(kErrorInvalidArgument, "InvalidArgumentError", "statistic value is not a finite number");
        return false;
    }
    m_stats.floats[name] = value;
    return true;
}

bool OfflineStore::GetAchievement(const char* name, bool& unlocked, u32& unlockTime)
{
    if (!CheckStatsAccess(name))
    {
        return false;
    }
    const auto found = m_stats.achievements.find(name);
    unlockTime = found != m_stats.achievements.end() ? found->second : 0;
    unlocked = unlockTime != 0;
    return true;
}

bool OfflineStore::SetAchievement(const char* name)
{
    if (!CheckStatsAccess(name))
    {
        return false;
    }
    u32& time = m_stats.achievements[name];
    if (time == 0)
    {
        const std::time_t now = std::time(nullptr);
        time = now > 0 ? static_cast<u32>(now) : 1;
        const std::string unlocked = name;
        QueueEvent<StoreAchievementChangeListener>(StoreListenerKind::AchievementChange,
                                                   [unlocked](StoreAchievementChangeListener* l)
                                                   { l->OnAchievementUnlocked(unlocked.c_str()); });
    }
    return true;
}

bool OfflineStore::ClearAchievement(const char* name)
{
    if (!CheckStatsAccess(name))
    {
        return false;
    }
    m_stats.achievements[name] = 0;
    return true;
}

void OfflineStore::StoreStatsAndAchievements()
{
    ClearError();
    if (!m_signedIn || !m_statsRetrieved)
    {
        SetError(kErrorInvalidState, "InvalidStateError", "statistics and achievements are not retrieved");
        return;
    }
    std::string error;
    const std::string path = StatsFilePath();
    bool stored = false;
    if (!path.empty())
    {
        const std::string folder = m_options.storageFolder + "/store";
        ::mkdir(folder.c_str(), 0700);
        stored = SaveStoreStatsFile(path, m_stats, error);
    }
    if (stored)
    {
        QueueEvent<StoreStatsAndAchievementsStoreListener>(StoreListenerKind::StatsAndAchievementsStore,
                                                           [](StoreStatsAndAchievementsStoreListener* l)
                                                           { l->OnUserStatsAndAchievementsStoreSuccess(); });
    }
    else
    {
        QueueEvent<StoreStatsAndAchievementsStoreListener>(
            StoreListenerKind::StatsAndAchievementsStore, [](StoreStatsAndAchievementsStoreListener* l)
            { l->OnUserStatsAndAchievementsStoreFailure(kReasonWriteFailed); });
    }
}

void OfflineStore::SetError(u32 type, const char* name, const std::string& message)
{
    m_hasError = true;
    m_error.type = type;
    m_error.name = name;
    m_error.message = message;
}
} // namespace platform
