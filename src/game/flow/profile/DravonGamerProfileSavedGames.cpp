// The profile's saved-game operations: the morning save and the rest.

#include "game/flow/profile/DravonGamerProfile.h"

#include "game/shelter/DravonGlobalState.h"

void DravonGamerProfile::SaveBeforeDay(u32 day)
{
    // History and log change before the stores below, which write them out. While logged out they
    // still change, but only in memory.
    m_gameHistory.OnSaveBeforeDay(day);
    m_gameLog.SetDaysSurvived(day);
    if (IsLoggedIn())
    {
        FillAndStoreCurrentGame();
    }
    // The flag is not cleared here, so after a read of the older twin each morning save stores
    // twice until a login or a successful read of the newer copy resets it.
    if (m_previousSaveLoaded || day == 0)
    {
        StoreSavedGames(true);
        StoreGameHistory();
        StoreGameLog();
        StoreAchievements();
    }
}

void DravonGamerProfile::SaveCurrentGame()
{
    if (IsLoggedIn())
    {
        FillAndStoreCurrentGame();
    }
}

void DravonGamerProfile::FillAndStoreCurrentGame()
{
    Dynarray<DravonSavedGameData*>& saves = m_savedGames.m_save.m_saves;
    if (saves.IsEmpty())
    {
        saves.Add(new DravonSavedGameData());
    }
    else if (saves[0] == nullptr)
    {
        // A list read from a file may hold an absent first entry; the save
        // goes in its place rather than being lost.
        saves[0] = new DravonSavedGameData();
    }
    m_savedGames.m_save.m_lastTimelineName = GetDravonGlobalState().GetGameSetup().GetTimelineName();
    // Must come before StoreSavedGames, which writes the list as it stands.
    saves[0]->FillFromGame();
    StoreSavedGames(false);
    StoreAchievements();
    StoreGameHistory();
    StoreGameLog();
}

bool DravonGamerProfile::LoadSavedGame()
{
    const DravonSavedGameData* save = GetSavedGame();
    if (save == nullptr)
    {
        return false;
    }
    save->ApplyToGame();
    return true;
}

void DravonGamerProfile::StartNewGame()
{
    ClearSavedGames();
    // Copies the names from the current game set-up, so the new run's set-up has to be in place
    // before this call.
    m_gameLog.StartNewPlaythrough();
}

void DravonGamerProfile::ClearSavedGames()
{
    m_savedGames.m_save.DeleteSaves();
}

DravonSavedGameData* DravonGamerProfile::GetSavedGame() const
{
    const Dynarray<DravonSavedGameData*>& saves = m_savedGames.m_save.m_saves;
    // The list keeps ownership; the pointer is dead after ClearSavedGames.
    return IsLoggedIn() && !saves.IsEmpty() ? saves[0] : nullptr;
}

bool DravonGamerProfile::HasSavedGame() const
{
    return !m_savedGames.m_save.m_saves.IsEmpty();
}

const NameString& DravonGamerProfile::GetLastTimelineName() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const NameString s_profileNoTimeline;
    return IsLoggedIn() ? m_savedGames.m_save.m_lastTimelineName : s_profileNoTimeline;
}
