/*
 * Connects the four profile records (saved games, history, game log, achievements) to their stored
 * blobs, and the profile object to its script class. A login runs the base login, the script's
 * "OnInit", the reads and finally the correction of the relevant-games count, which needs both
 * history and log in place. Each read fills a temporary object and moves it into the member only
 * on success, so a failed read cannot leave a half-filled record. Stores write the members as they
 * are, so changes must be made before the store is called.
 */
#include "game/flow/profile/DravonGamerProfile.h"

#include "core/log/GameConsole.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/flow/profile/DravonProfileRecordFiles.h"
#include "script/LuaWrapper.h"

namespace
{
const char* ProfileFlagText(bool on)
{
    return on ? "true" : "false";
}
} // namespace

DravonGamerProfile::DravonGamerProfile() = default;

DravonGamerProfile::~DravonGamerProfile() = default;

void DravonGamerProfile::DestroyFromScript()
{
    // The order matters: "OnRelease" needs the script value that ReleaseUserType drops, and the
    // base call comes last because it deletes this object. No member may be touched after it.
    if (g_luaWrapper.HasClassMethod(this, GetLuaClassName(), "OnRelease"))
    {
        g_luaWrapper.CallClassMethod(0, 0, this, GetLuaClassName(), "OnRelease");
    }
    g_luaWrapper.ReleaseUserType(this, GetLuaClassName());
    VCDravonGamerProfile::DestroyFromScript();
}

bool DravonGamerProfile::LogIn(const char* name, u32 flags)
{
    // Cleared before the base login, so even a failed login forgets that an older twin was read.
    m_previousSaveLoaded = false;
    const bool loggedIn = VCDravonGamerProfile::LogIn(name, flags);
    if (loggedIn)
    {
        if (g_luaWrapper.HasClassMethod(this, GetLuaClassName(), "OnInit"))
        {
            g_luaWrapper.CallClassMethod(0, 0, this, GetLuaClassName(), "OnInit");
        }
        // Only bit 0 is tested: flags of 1 or 3 skip the reads, 0 or 2 perform them. With the
        // reads skipped, the records keep what they held.
        if ((flags & 1u) == 0)
        {
            RetrieveProfileData();
        }
    }
    // Runs after the reads because it compares the count from the history with the play shown by
    // the log. The raised count changes only in memory here and reaches the blob with the next
    // StoreGameHistory.
    m_gameHistory.RaiseRelevantGamesFromLog(m_gameLog);
    return loggedIn;
}

void DravonGamerProfile::ResetData()
{
    m_savedGames.ResetAfterFailedRead();
}

// The login is tested again before each record. Once it is lost, the remaining records are neither
// read nor reset and keep their contents.
void DravonGamerProfile::RetrieveProfileData()
{
    if (!IsLoggedIn())
    {
        return;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[Saves] RetrieveSavedGames with loadPrevSave=%s, storiesMode=%s",
                              ProfileFlagText(false), ProfileFlagText(IsDravonStoriesMode()));
    {
        DravonSavedGamesProfileData fresh;
        if (ReadDravonProfileRecord(this, GetDravonSavedGamesBlob(), fresh, false) ==
            DravonProfileReadResult::Read)
        {
            // Only `m_save` is taken over, and it is moved because `fresh` is destroyed at the end
            // of this block.
            m_savedGames.m_save = std::move(fresh.m_save);
            m_previousSaveLoaded = false;
        }
        else
        {
            GameConsole::PrintWarningMessage(kChannelGeneral,
                                             "[Saves] Failure reading save file - resetting save data");
            m_savedGames.ResetAfterFailedRead();
        }
    }

    if (!IsLoggedIn())
    {
        return;
    }
    {
        DravonGameHistoryProfileData fresh;
        if (ReadDravonProfileRecord(this, DravonProfileBlob::GameHistory, fresh, false) ==
            DravonProfileReadResult::Read)
        {
            // The pending relevant day belongs to this run of the program.
            fresh.m_relevantDayPending = m_gameHistory.m_relevantDayPending;
            // Replaces the whole object, including the field that is not stored; that is why the
            // pending mark had to be copied into `fresh` first. Without it, a read between the two
            // mornings would lose the relevant game.
            m_gameHistory = std::move(fresh);
        }
        else
        {
            m_gameHistory.ResetAfterFailedRead();
        }
    }

    if (!IsLoggedIn())
    {
        return;
    }
    {
        DravonGameLogProfileData fresh;
        if (ReadDravonProfileRecord(this, DravonProfileBlob::GameLog, fresh, false) ==
            DravonProfileReadResult::Read)
        {
            m_gameLog = std::move(fresh);
        }
        else
        {
            m_gameLog.ResetAfterFailedRead();
        }
    }

    if (!IsLoggedIn())
    {
        return;
    }
    {
        DravonAchievementProfileData fresh;
        if (ReadDravonProfileRecord(this, DravonProfileBlob::Achievements, fresh, false) ==
            DravonProfileReadResult::Read)
        {
            m_achievementProgress = std::move(fresh);
        }
        else
        {
            m_achievementProgress.Reset();
        }
    }
}

bool DravonGamerProfile::RetrieveSavedGames(bool loadPrevSave)
{
    if (!IsLoggedIn())
    {
        return false;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[Saves] RetrieveSavedGames with loadPrevSave=%s, storiesMode=%s",
                              ProfileFlagText(loadPrevSave), ProfileFlagText(IsDravonStoriesMode()));
    DravonSavedGamesProfileData fresh;
    if (ReadDravonProfileRecord(this, GetDravonSavedGamesBlob(), fresh, loadPrevSave) ==
        DravonProfileReadResult::Read)
    {
        m_savedGames.m_save = std::move(fresh.m_save);
        // Changes only after a successful read; a failed one leaves the flag as it was.
        // SaveBeforeDay uses it to decide whether to store a second time.
        m_previousSaveLoaded = loadPrevSave;
        return true;
    }
    GameConsole::PrintWarningMessage(kChannelGeneral,
                                     "[Saves] Failure reading save file - resetting save data");
    m_savedGames.ResetAfterFailedRead();
    return false;
}

bool DravonGamerProfile::StoreSavedGames(bool usePrevSave)
{
    if (!IsLoggedIn())
    {
        return false;
    }
    // A measured size of 0 means there is nothing to write, so no store is queued. A false answer
    // therefore does not have to mean that a write failed.
    if (GetRTTIClassOf<DravonSavedGamesProfileData>()->MeasureSolidProperties(
            RTTIObjectAddress(&m_savedGames), 0) == 0)
    {
        return false;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[Saves] StoreSavedGames with usePrevSave=%s, storiesMode=%s",
                              ProfileFlagText(usePrevSave), ProfileFlagText(IsDravonStoriesMode()));
    return StoreDravonProfileRecord(this, GetDravonSavedGamesBlob(), m_savedGames, usePrevSave);
}

bool DravonGamerProfile::StoreGameHistory()
{
    return IsLoggedIn() &&
           StoreDravonProfileRecord(this, DravonProfileBlob::GameHistory, m_gameHistory, false);
}

bool DravonGamerProfile::StoreGameLog()
{
    return IsLoggedIn() && StoreDravonProfileRecord(this, DravonProfileBlob::GameLog, m_gameLog, false);
}

bool DravonGamerProfile::StoreAchievements()
{
    return IsLoggedIn() &&
           StoreDravonProfileRecord(this, DravonProfileBlob::Achievements, m_achievementProgress, false);
}

// `usePrevSave` affects the saved games alone; the other three stores pass false for their own
// blobs. The individual answers are dropped, so a caller that needs to know about a failure has to
// call the stores separately.
bool DravonGamerProfile::StoreAllProfileData(bool usePrevSave)
{
    StoreSavedGames(usePrevSave);
    StoreGameHistory();
    StoreGameLog();
    StoreAchievements();
    return true;
}

i32 DravonGamerProfile::GetComplicationTier() const
{
    return m_gameHistory.GetComplicationTier();
}

void DravonGamerProfile::SetGameFinished(bool victory)
{
    m_gameLog.SetFinished(victory);
}

void DravonGamerProfile::PrintGameHistory() const
{
    m_gameHistory.Print();
}

DravonGamerProfile* GetLoggedInDravonProfile()
{
    GamerProfile* profile = GetDravonGameDelegate().GetLoggedInProfile();
    // The cast gives null when the delegate's profile is of another class, so callers have a
    // single null test for all cases.
    return profile != nullptr && profile->IsLoggedIn() ? dynamic_cast<DravonGamerProfile*>(profile) : nullptr;
}
