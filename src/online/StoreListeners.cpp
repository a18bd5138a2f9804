#include "online/StoreListeners.h"

#include "core/log/GameConsole.h"

#include <cstdio>

void OperationalStateChangeListener::OnOperationalStateChanged(u32 state)
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[GOG] Received notification for the event of a change of the operational "
                              "state, operationalState=%u\n",
                              state);
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s",
                              (state & platform::kStoreStateSignedIn) != 0 ? "[GOG] User is signed in\n"
                                                                           : "[GOG] User is not signed in\n");
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s",
                              (state & platform::kStoreStateLoggedOn) != 0 ? "[GOG] User is logged on\n"
                                                                           : "[GOG] User is not logged on\n");
}

void UserStatsAndAchievementsRetrieveListener::OnUserStatsAndAchievementsRetrieveSuccess(
    platform::StoreUserId user)
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[GOG] Received stats and achievements for a user %llu\n",
                              static_cast<unsigned long long>(user));
}

void UserStatsAndAchievementsRetrieveListener::OnUserStatsAndAchievementsRetrieveFailure(
    platform::StoreUserId user, u32 reason)
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[GOG] Failed to receive stats and achievements for user %llu, reason %u\n",
                              static_cast<unsigned long long>(user), reason);
}

void StatsAndAchievementsStoreListener::OnUserStatsAndAchievementsStoreSuccess()
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[GOG] Stored stats and achievements\n");
}

void StatsAndAchievementsStoreListener::OnUserStatsAndAchievementsStoreFailure(u32 reason)
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[GOG] Failed to store stats and achievements, reason %u\n", reason);
}

void AchievementChangeListener::OnAchievementUnlocked(const char* name)
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[GOG] Unlocked achievement: %s\n",
                              name != nullptr ? name : "");
}

void AuthListener::OnAuthSuccess()
{
    platform::StoreUser* user = m_store.User();
    const bool loggedOn = user != nullptr && user->IsLoggedOn();
    platform::StoreFriends* friends = m_store.Friends();
    const char* persona = friends != nullptr ? friends->GetPersonaName() : nullptr;
    if (loggedOn)
    {
        std::printf("[GOG] Successfully signed in as %s\n", persona != nullptr ? persona : "");
    }
    else
    {
        std::printf("[GOG] Successfully signed in as %s, but in the offline mode\n",
                    persona != nullptr ? persona : "");
    }
    std::fflush(stdout);
    if (!loggedOn)
    {
        return;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[GOG] Requesting user stats and achievements...\n");
    if (platform::StoreStats* stats = m_store.Stats())
    {
        stats->RequestUserStatsAndAchievements();
        if (const platform::StoreError* error = m_store.GetError())
        {
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[GOG] error: %s, %s\n",
                                      error->name.c_str(), error->message.c_str());
        }
    }
}

void AuthListener::OnAuthFailure(u32 reason)
{
    std::printf("[GOG] Failed to sign in; reason %u\n", reason);
    std::fflush(stdout);
}

void AuthListener::OnAuthLost()
{
    std::printf("[GOG] Authorization lost\n");
    std::fflush(stdout);
}

void OverlayVisibilityChangeListener::OnOverlayVisibilityChanged(bool visible)
{
    (void)visible;
    std::printf("[GOG] Overlay visibility changed\n");
    std::fflush(stdout);
}

void OverlayInitializationStateChangeListener::OnOverlayStateChanged(u32 state)
{
    (void)state;
    std::printf("[GOG] Overlay initialization state changed\n");
    std::fflush(stdout);
}
