/*
 * Ties seven listener classes to the store's registrar through one template.
 * SelfRegisteringStoreListener derives from the listener interface it is given and handles
 * registration, so each final class only names its interface and kind, inherits the constructor
 * and overrides the callbacks. Creating an object is therefore enough to listen, and deleting it
 * ends that. The store must outlive its listeners, because their destructors still use it.
 */
#pragma once
#include "platform/store/StoreService.h"

// The engine's listeners on the store. Each registers itself with the
// registrar (when there is one) on construction and unregisters on
// destruction. They only report what the store tells them; the one action
// beyond that is the statistics request after a sign-in by a logged-on user.
// Main thread only: callbacks arrive inside StoreService::ProcessData.

// Base that ties a listener to its registrar entry.
template <class Interface, platform::StoreListenerKind Kind>
class SelfRegisteringStoreListener : public Interface
{
public:
    explicit SelfRegisteringStoreListener(platform::StoreService& store) : m_store(store)
    {
        if (platform::StoreListenerRegistrar* registrar = m_store.ListenerRegistrar())
        {
            // The final class is not built yet at this point, so a callback made from inside
            // Register would not reach its overrides. Delivery has to wait until construction is
            // over. Nothing in this template checks that Kind belongs to Interface; each derived
            // class must pair them correctly.
            registrar->Register(Kind, this);
        }
    }
    // Runs after the final class's own part is gone, so no callback may arrive while a listener is
    // being destroyed.
    ~SelfRegisteringStoreListener() override
    {
        // The registrar is asked for again instead of being remembered, so the store must still
        // offer the one used for registration. ShutdownStoreService keeps to this by deleting the
        // listeners before it shuts the store down.
        if (platform::StoreListenerRegistrar* registrar = m_store.ListenerRegistrar())
        {
            registrar->Unregister(Kind, this);
        }
    }
    // A copy would never have been registered, yet its destructor would try to unregister it.
    SelfRegisteringStoreListener(const SelfRegisteringStoreListener&) = delete;
    SelfRegisteringStoreListener& operator=(const SelfRegisteringStoreListener&) = delete;

protected:
    // Borrowed, not owned. Protected so that AuthListener can reach the user, friends and
    // statistics interfaces.
    platform::StoreService& m_store;
};

class OperationalStateChangeListener final
    : public SelfRegisteringStoreListener<platform::StoreOperationalStateChangeListener,
                                          platform::StoreListenerKind::OperationalStateChange>
{
public:
    using SelfRegisteringStoreListener::SelfRegisteringStoreListener;
    void OnOperationalStateChanged(u32 state) override;
};

// Reports the outcome of fetching statistics, such as the request made by AuthListener after
// sign-in.
class UserStatsAndAchievementsRetrieveListener final
    : public SelfRegisteringStoreListener<platform::StoreUserStatsAndAchievementsRetrieveListener,
                                          platform::StoreListenerKind::UserStatsAndAchievementsRetrieve>
{
public:
    using SelfRegisteringStoreListener::SelfRegisteringStoreListener;
    void OnUserStatsAndAchievementsRetrieveSuccess(platform::StoreUserId user) override;
    void OnUserStatsAndAchievementsRetrieveFailure(platform::StoreUserId user, u32 reason) override;
};

// Here "Store" means saving: this class reports whether statistics were written, the one above
// whether they were received.
class StatsAndAchievementsStoreListener final
    : public SelfRegisteringStoreListener<platform::StoreStatsAndAchievementsStoreListener,
                                          platform::StoreListenerKind::StatsAndAchievementsStore>
{
public:
    using SelfRegisteringStoreListener::SelfRegisteringStoreListener;
    void OnUserStatsAndAchievementsStoreSuccess() override;
    void OnUserStatsAndAchievementsStoreFailure(u32 reason) override;
};

class AchievementChangeListener final
    : public SelfRegisteringStoreListener<platform::StoreAchievementChangeListener,
                                          platform::StoreListenerKind::AchievementChange>
{
public:
    using SelfRegisteringStoreListener::SelfRegisteringStoreListener;
    // Accepts a null name, which is logged as empty.
    void OnAchievementUnlocked(const char* name) override;
};

class AuthListener final
    : public SelfRegisteringStoreListener<platform::StoreAuthListener, platform::StoreListenerKind::Auth>
{
public:
    using SelfRegisteringStoreListener::SelfRegisteringStoreListener;
    // The one override in these classes that uses m_store itself.
    void OnAuthSuccess() override;
    void OnAuthFailure(u32 reason) override;
    void OnAuthLost() override;
};

class OverlayVisibilityChangeListener final
    : public SelfRegisteringStoreListener<platform::StoreOverlayVisibilityChangeListener,
                                          platform::StoreListenerKind::OverlayVisibilityChange>
{
public:
    using SelfRegisteringStoreListener::SelfRegisteringStoreListener;
    void OnOverlayVisibilityChanged(bool visible) override;
};

class OverlayInitializationStateChangeListener final
    : public SelfRegisteringStoreListener<platform::StoreOverlayInitializationStateChangeListener,
                                          platform::StoreListenerKind::OverlayInitializationStateChange>
{
public:
    using SelfRegisteringStoreListener::SelfRegisteringStoreListener;
    void OnOverlayStateChanged(u32 state) override;
};
