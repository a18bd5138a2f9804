/*
 * Turns store callbacks into text output. Statistics, achievement and operational state events go
 * through GameConsole, while the sign-in result and overlay events are printed to standard output.
 * AuthListener::OnAuthSuccess is the one handler that calls back into the store, to request
 * statistics. The handlers keep no state between calls.
 */
#include "online/StoreListeners.h"

#include "core/log/GameConsole.h"

#include <cstdio>

void OperationalStateChangeListener::OnOperationalStateChanged(u32 state)
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[store] Received notification for the event of a change of the operational "
                              "state, operationalState=%u\n",
                              state);
    // The two flags are tested separately, so one state always gives two lines. With only the
    // signed-in bit set they read "Local user active" and "Statistics and achievements not kept".
    // The chosen text is passed as an argument to "%s", never as the format.
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s",
                              (state & platform::kStoreStateSignedIn) != 0 ? "[store] Local user active\n"
                                                                           : "[store] No local user\n");
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s",
                              (state & platform::kStoreStateLoggedOn) != 0
                                  ? "[store] Statistics and achievements kept\n"
                                  : "[store] Statistics and achievements not kept\n");
}

void UserStatsAndAchievementsRetrieveListener::OnUserStatsAndAchievementsRetrieveSuccess(
    platform::StoreUserId user)
{
    // The cast makes the argument match %llu whatever integer type StoreUserId is.
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[store] Received stats and achievements for a user %llu\n",
                              static_cast<unsigned long long>(user));
}

void UserStatsAndAchievementsRetrieveListener::OnUserStatsAndAchievementsRetrieveFailure(
    platform::StoreUserId user, u32 reason)
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[store] Failed to receive stats and achievements for user %llu, reason %u\n",
                              static_cast<unsigned long long>(user), reason);
}

void StatsAndAchievementsStoreListener::OnUserStatsAndAchievementsStoreSuccess()
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[store] Stored stats and achievements\n");
}

void StatsAndAchievementsStoreListener::OnUserStatsAndAchievementsStoreFailure(u32 reason)
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[store] Failed to store stats and achievements, reason %u\n", reason);
}

void AchievementChangeListener::OnAchievementUnlocked(const char* name)
{
    // Passing null to "%s" is undefined in the C library, so a missing name becomes an empty text.
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[store] Unlocked achievement: %s\n",
                              name != nullptr ? name : "");
}

void AuthListener::OnAuthSuccess()
{
    // The user and friends interfaces may each be null. A missing user counts as not logged on,
    // and a missing persona name prints as empty, so the line about who is playing appears in
    // every case.
    platform::StoreUser* user = m_store.User();
    const bool loggedOn = user != nullptr && user->IsLoggedOn();
    platform::StoreFriends* friends = m_store.Friends();
    const char* persona = friends != nullptr ? friends->GetPersonaName() : nullptr;
    if (loggedOn)
    {
        std::printf("[store] Playing as %s (local user)\n", persona != nullptr ? persona : "");
    }
    else
    {
        std::printf("[store] Playing as %s (local user, statistics and achievements not kept)\n",
                    persona != nullptr ? persona : "");
    }
    // Standard output is often fully buffered when it goes to a file or pipe; the flush makes the
    // line appear at once.
    std::fflush(stdout);
    // Signed in but not logged on ends here, without a request for statistics.
    if (!loggedOn)
    {
        return;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[store] Requesting user stats and achievements...\n");
    if (platform::StoreStats* stats = m_store.Stats())
    {
        stats->RequestUserStatsAndAchievements();
        // The request gives no result that is used here, so the error is read right after it; a
        // refusal would otherwise go unreported.
        if (const platform::StoreError* error = m_store.GetError())
        {
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[store] error: %s, %s\n",
                                      error->name.c_str(), error->message.c_str());
        }
    }
}

void AuthListener::OnAuthFailure(u32 reason)
{
    // Only reports: nothing here starts another sign-in.
    std::printf("[store] The user is not available; reason %u\n", reason);
    std::fflush(stdout);
}

void AuthListener::OnAuthLost()
{
    std::printf("[store] The user is no longer available\n");
    std::fflush(stdout);
}

void OverlayVisibilityChangeListener::OnOverlayVisibilityChanged(bool visible)
{
    (void)visible;
    // The text is the same whether the overlay was shown or hidden.
    std::printf("[store] Overlay visibility changed\n");
    std::fflush(stdout);
}

void OverlayInitializationStateChangeListener::OnOverlayStateChanged(u32 state)
{
    (void)state;
    // The new state is not part of the text.
    std::printf("[store] Overlay initialization state changed\n");
    std::fflush(stdout);
}
