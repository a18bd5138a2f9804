#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One saved game: a snapshot of the game's persistent systems, each held as
// the exact bytes its own serialiser produced (an empty buffer: nothing was
// saved for that system), and four end-of-game flags repeated from the
// campaign state so that menus can read them without applying the save.
//
// Main thread only.
class DravonSavedGameData : public RTTIReflected<DravonSavedGameData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSavedGameData";
    static constexpr u32 kClassVersion = 4;
    static void RegisterRTTI(RTTIClassBuilder<DravonSavedGameData>& builder);

    // Refills every buffer from the running game, then the four flags.
    void FillFromGame();
    // Puts the saved systems back into the running game. The flags are not
    // applied: the campaign state brings its own copies.
    void ApplyToGame() const;

    Dynarray<u8> m_globalStateBuffer;
    Dynarray<u8> m_diaryBuffer;
    // Kept so that files keep their shape: stored as read, never filled or
    // applied.
    Dynarray<u8> m_spawnInShelterSystemBuffer;
    Dynarray<u8> m_currentDateTimeBuffer;
    Dynarray<u8> m_shelterAttackSystemBuffer;
    Dynarray<u8> m_scavengeReturnSystemBuffer;
    Dynarray<u8> m_traumaSystemBuffer;
    Dynarray<u8> m_visitSystemBuffer;
    Dynarray<u8> m_heritageManagerBuffer;
    bool m_finishedGame = false;
    bool m_victory = false;
    bool m_escaped = false;
    bool m_zk1AlternateVictory = false;
};

// The list of saved games (only the first is ever used; a list read from a
// file may hold absent entries) and the timeline of the run saved last.
// Owns its saved games.
class DravonSavedGamesProfileDataWrapper
    : public RTTIReflected<DravonSavedGamesProfileDataWrapper, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSavedGamesProfileDataWrapper";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonSavedGamesProfileDataWrapper>& builder);

    DravonSavedGamesProfileDataWrapper() = default;
    ~DravonSavedGamesProfileDataWrapper() override;
    DravonSavedGamesProfileDataWrapper(const DravonSavedGamesProfileDataWrapper&) = delete;
    DravonSavedGamesProfileDataWrapper& operator=(const DravonSavedGamesProfileDataWrapper&) = delete;
    DravonSavedGamesProfileDataWrapper(DravonSavedGamesProfileDataWrapper&& other) noexcept;
    DravonSavedGamesProfileDataWrapper& operator=(DravonSavedGamesProfileDataWrapper&& other) noexcept;

    // Deletes every saved game and empties the list.
    void DeleteSaves();

    Dynarray<DravonSavedGameData*> m_saves;
    NameString m_lastTimelineName;
};

// The profile's saved-games record, stored as the blob "savedgames" (or
// "storiessavedgames" in stories mode).
class DravonSavedGamesProfileData : public RTTIReflected<DravonSavedGamesProfileData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSavedGamesProfileData";
    static void RegisterRTTI(RTTIClassBuilder<DravonSavedGamesProfileData>& builder);

    // What a failed read of the blob leaves: no saved games. The last
    // timeline name keeps its value.
    void ResetAfterFailedRead() { m_save.DeleteSaves(); }

    DravonSavedGamesProfileDataWrapper m_save;
};
