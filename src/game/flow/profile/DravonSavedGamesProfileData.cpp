/*
 * Describes the nested saved-game records to the reflection system and manages the lifetime of the
 * saves. The profile record holds a wrapper by value, and the wrapper holds a list of pointers
 * that it must delete itself. Destruction and move assignment therefore both go through
 * DeleteSaves.
 */
#include "game/flow/profile/DravonSavedGamesProfileData.h"

#include <utility>

static const RTTIRegistration<DravonSavedGameData> s_savedGameDataRegistration;
static const RTTIRegistration<DravonSavedGamesProfileDataWrapper> s_savedGamesWrapperRegistration;
static const RTTIRegistration<DravonSavedGamesProfileData> s_savedGamesProfileDataRegistration;

void DravonSavedGameData::RegisterRTTI(RTTIClassBuilder<DravonSavedGameData>& builder)
{
    using Data = DravonSavedGameData;
    builder.SetVersion(kClassVersion);
    builder.Add("GlobalStateBuffer", &Data::m_globalStateBuffer);
    builder.Add("DiaryBuffer", &Data::m_diaryBuffer);
    builder.Add("SpawnInShelterSystemBuffer", &Data::m_spawnInShelterSystemBuffer);
    builder.Add("CurrentDateTimeBuffer", &Data::m_currentDateTimeBuffer);
    builder.Add("ShelterAttackSystemBuffer", &Data::m_shelterAttackSystemBuffer);
    builder.Add("ScavengeReturnSystemBuffer", &Data::m_scavengeReturnSystemBuffer);
    builder.Add("TraumaSystemBuffer", &Data::m_traumaSystemBuffer);
    builder.Add("VisitSystemBuffer", &Data::m_visitSystemBuffer);
    // SinceVersion gives the class version a property belongs to: 2 for Escaped, 3 for
    // ZK1_AlternateVictory and 4, the current kClassVersion, here.
    builder.Add("HeritageManagerBuffer", &Data::m_heritageManagerBuffer).SinceVersion(4);
    builder.Add("Victory", &Data::m_victory);
    builder.Add("Escaped", &Data::m_escaped).SinceVersion(2);
    builder.Add("ZK1_AlternateVictory", &Data::m_zk1AlternateVictory).SinceVersion(3);
    builder.Add("FinishedGame", &Data::m_finishedGame);
}

void DravonSavedGamesProfileDataWrapper::RegisterRTTI(
    RTTIClassBuilder<DravonSavedGamesProfileDataWrapper>& builder)
{
    using Wrapper = DravonSavedGamesProfileDataWrapper;
    builder.SetVersion(kClassVersion);
    builder.Add("Saves", &Wrapper::m_saves);
    builder.Add("LastTimelineName", &Wrapper::m_lastTimelineName).SinceVersion(2);
}

DravonSavedGamesProfileDataWrapper::~DravonSavedGamesProfileDataWrapper()
{
    DeleteSaves();
}

DravonSavedGamesProfileDataWrapper::DravonSavedGamesProfileDataWrapper(
    DravonSavedGamesProfileDataWrapper&& other) noexcept
    : m_saves(std::move(other.m_saves)), m_lastTimelineName(other.m_lastTimelineName)
{
}

DravonSavedGamesProfileDataWrapper&
DravonSavedGamesProfileDataWrapper::operator=(DravonSavedGamesProfileDataWrapper&& other) noexcept
{
    // Without this test a self-move would delete the very saves it is about to take.
    if (this != &other)
    {
        // The old saves go first, because overwriting the list would lose the only pointers this
        // wrapper has to them.
        DeleteSaves();
        m_saves = std::move(other.m_saves);
        m_lastTimelineName = other.m_lastTimelineName;
    }
    return *this;
}

void DravonSavedGamesProfileDataWrapper::DeleteSaves()
{
    for (DravonSavedGameData* save : m_saves)
    {
        // Absent entries need no test, since deleting a null pointer does nothing.
        delete save;
    }
    // The list must not keep the deleted pointers: the destructor calls this method again and
    // would delete them twice.
    m_saves.Free();
}

void DravonSavedGamesProfileData::RegisterRTTI(RTTIClassBuilder<DravonSavedGamesProfileData>& builder)
{
    builder.Add("Save", &DravonSavedGamesProfileData::m_save);
}
