#pragma once
#include "platform/store/OfflineWorkshop.h"
#include "platform/store/StoreService.h"
#include "platform/store/StoreStatsFile.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform
{
// The store on a machine without a store client: one local user, whose
// statistics and achievements live in "<storage folder>/store/stats.txt",
// and a workshop of items in "<storage folder>/store/workshop/" (none
// without a storage folder).
// Nothing is sent anywhere; callbacks are queued by the calls that cause
// them and delivered by ProcessData, as a store client would. Main thread only.
class OfflineStore final : public StoreService,
                           private StoreListenerRegistrar,
                           private StoreUser,
                           private StoreFriends,
                           private StoreStats
{
public:
    // Reasons carried by failure callbacks.
    enum FailureReason : u32
    {
        kReasonUndefined = 0,
        kReasonNotSignedIn = 1,
        kReasonDamagedFile = 2,
        kReasonWriteFailed = 3,
    };

    OfflineStore() = default;
    ~OfflineStore() override = default;
    OfflineStore(const OfflineStore&) = delete;
    OfflineStore& operator=(const OfflineStore&) = delete;

    bool Init(const StoreInitOptions& options) override;
    const StoreError* GetError() const override { return m_hasError ? &m_error : nullptr; }
    StoreListenerRegistrar* ListenerRegistrar() override { return m_initialised ? this : nullptr; }
    StoreUser* User() override { return m_initialised ? this : nullptr; }
    StoreFriends* Friends() override { return m_initialised ? this : nullptr; }
    StoreStats* Stats() override { return m_initialised ? this : nullptr; }
    StoreWorkshop* Workshop() override { return m_workshop.get(); }
    void ProcessData() override;
    void Shutdown() override;

    // The statistics file of the local user; empty without a storage folder.
    std::string StatsFilePath() const;

private:
    // StoreListenerRegistrar
    void Register(StoreListenerKind kind, StoreListener* listener) override;
    void Unregister(StoreListenerKind kind, StoreListener* listener) override;
    // StoreUser
    void SignIn() override;
    bool SignedIn() override { return m_signedIn; }
    bool IsLoggedOn() override { return m_signedIn && m_options.loggedOn; }
    StoreUserId GetUserId() override { return m_signedIn ? kLocalUserId : 0; }
    // StoreFriends
    const char* GetPersonaName() override;
    // StoreStats
    void RequestUserStatsAndAchievements() override;
    bool GetStatInt(const char* name, i32& value) override;
    bool SetStatInt(const char* name, i32 value) override;
    bool GetStatFloat(const char* name, float& value) override;
    bool SetStatFloat(const char* name, float value) override;
    bool GetAchievement(const char* name, bool& unlocked, u32& unlockTime) override;
    bool SetAchievement(const char* name) override;
    bool ClearAchievement(const char* name) override;
    void StoreStatsAndAchievements() override;

    static constexpr StoreUserId kLocalUserId = 1;

    void SetError(u32 type, const char* name, const std::string& message);
    void ClearError() { m_hasError = false; }
    // Checks that values may be used: signed in, statistics retrieved and
    // the name valid. Sets the error otherwise.
    bool CheckStatsAccess(const char* name);
    // Calls `call` for each listener of `kind`, in registration order, with
    // the listener cast to `Listener`.
    template <class Listener, class Call> void QueueEvent(StoreListenerKind kind, Call call);

    StoreInitOptions m_options;
    bool m_initialised = false;
    bool m_signedIn = false;
    bool m_statsRetrieved = false;
    bool m_hasError = false;
    StoreError m_error;
    StoreStatsRecord m_stats;
    std::vector<StoreListener*> m_listeners[static_cast<size_t>(StoreListenerKind::Count)];
    std::vector<std::function<void()>> m_pendingEvents;
    // From Init to Shutdown, when there is a storage folder.
    std::unique_ptr<OfflineWorkshop> m_workshop;
};
} // namespace platform
