#pragma once
#include "platform/Types.h"

#include <string>

// The digital store's client interface as the engine uses it: start-up,
// sign-in, the signed-in user, statistics and achievements, listeners, the
// per-frame data pump and shut-down. Every call and every listener callback
// happens on the main thread; callbacks run only inside ProcessData.
//
// Every accessor may answer null (an interface the store does not offer);
// callers skip the use then.
namespace platform
{
// Settings of the store connection. The client identifier and secret are
// product configuration and never live in code; the offline store needs
// neither.
struct StoreInitOptions
{
    std::string clientId;
    std::string clientSecret;
    std::string configFolder = ".";
    // Where the offline store keeps the user's statistics and achievements
    // (the engine passes its user folder). Empty: nothing is persisted.
    std::string storageFolder;
    // The signed-in user's display name; empty gives "Player".
    std::string personaName;
    // Whether the signed-in user also counts as logged on to the store's
    // services (statistics are requested only then).
    bool loggedOn = true;
    // Whether the signed-in user has accepted the workshop's legal
    // agreement; the offline workshop answers every submission with it.
    bool workshopAgreementAccepted = true;
};

struct StoreError
{
    u32 type = 0;
    std::string name;
    std::string message;
};

using StoreUserId = u64;

// Operational state bits reported to OperationalStateChangeListener.
inline constexpr u32 kStoreStateSignedIn = 1u << 0;
inline constexpr u32 kStoreStateLoggedOn = 1u << 1;

enum class StoreListenerKind : u8
{
    OperationalStateChange,
    UserStatsAndAchievementsRetrieve,
    StatsAndAchievementsStore,
    AchievementChange,
    Auth,
    OverlayVisibilityChange,
    OverlayInitializationStateChange,
    Count,
};

class StoreListener
{
public:
    virtual ~StoreListener() = default;
};

class StoreAuthListener : public StoreListener
{
public:
    virtual void OnAuthSuccess() = 0;
    virtual void OnAuthFailure(u32 reason) = 0;
    virtual void OnAuthLost() = 0;
};

class StoreOperationalStateChangeListener : public StoreListener
{
public:
    // `state`: kStoreStateSignedIn and kStoreStateLoggedOn bits.
    virtual void OnOperationalStateChanged(u32 state) = 0;
};

class StoreUserStatsAndAchievementsRetrieveListener : public StoreListener
{
public:
    virtual void OnUserStatsAndAchievementsRetrieveSuccess(StoreUserId user) = 0;
    virtual void OnUserStatsAndAchievementsRetrieveFailure(StoreUserId user, u32 reason) = 0;
};

class StoreStatsAndAchievementsStoreListener : public StoreListener
{
public:
    virtual void OnUserStatsAndAchievementsStoreSuccess() = 0;
    virtual void OnUserStatsAndAchievementsStoreFailure(u32 reason) = 0;
};

class StoreAchievementChangeListener : public StoreListener
{
public:
    virtual void OnAchievementUnlocked(const char* name) = 0;
};

class StoreOverlayVisibilityChangeListener : public StoreListener
{
public:
    virtual void OnOverlayVisibilityChanged(bool visible) = 0;
};

class StoreOverlayInitializationStateChangeListener : public StoreListener
{
public:
    virtual void OnOverlayStateChanged(u32 state) = 0;
};

// Listeners of one kind are called in the order they were registered.
class StoreListenerRegistrar
{
public:
    virtual ~StoreListenerRegistrar() = default;
    // `listener` must be of the class that matches `kind`.
    virtual void Register(StoreListenerKind kind, StoreListener* listener) = 0;
    virtual void Unregister(StoreListenerKind kind, StoreListener* listener) = 0;
};

class StoreUser
{
public:
    virtual ~StoreUser() = default;
    // Signs in through the store client; the outcome arrives as listener
    // callbacks.
    virtual void SignIn() = 0;
    virtual bool SignedIn() = 0;
    virtual bool IsLoggedOn() = 0;
    virtual StoreUserId GetUserId() = 0;
};

class StoreFriends
{
public:
    virtual ~StoreFriends() = default;
    // Valid until the next call or shut-down.
    virtual const char* GetPersonaName() = 0;
};

// Statistics and achievements of the signed-in user. Names are 1 to 127
// characters of letters, digits, "_", "-" and "."; others are refused with
// an error.
class StoreStats
{
public:
    virtual ~StoreStats() = default;
    // Loads the user's values; the outcome arrives as a retrieve callback.
    virtual void RequestUserStatsAndAchievements() = 0;
    virtual bool GetStatInt(const char* name, i32& value) = 0;
    virtual bool SetStatInt(const char* name, i32 value) = 0;
    virtual bool GetStatFloat(const char* name, float& value) = 0;
    // Refuses (error set) a NaN or an infinity.
    virtual bool SetStatFloat(const char* name, float value) = 0;
    // `unlockTime` in seconds since 1970; 0 while locked.
    virtual bool GetAchievement(const char* name, bool& unlocked, u32& unlockTime) = 0;
    virtual bool SetAchievement(const char* name) = 0;
    virtual bool ClearAchievement(const char* name) = 0;
    // Persists every value; the outcome arrives as a store callback.
    virtual void StoreStatsAndAchievements() = 0;
};

class StoreWorkshop;

class StoreService
{
public:
    virtual ~StoreService() = default;
    // False with GetError set when the store cannot start.
    virtual bool Init(const StoreInitOptions& options) = 0;
    // Null when the last call succeeded.
    virtual const StoreError* GetError() const = 0;
    virtual StoreListenerRegistrar* ListenerRegistrar() = 0;
    virtual StoreUser* User() = 0;
    virtual StoreFriends* Friends() = 0;
    virtual StoreStats* Stats() = 0;
    // The workshop (StoreWorkshop.h); null where the store offers none.
    virtual StoreWorkshop* Workshop() { return nullptr; }
    // Delivers pending callbacks, including those raised while delivering.
    virtual void ProcessData() = 0;
    virtual void Shutdown() = 0;
};

// The store this platform offers: the offline store (OfflineStore.h).
StoreService& GetStoreService();
} // namespace platform
