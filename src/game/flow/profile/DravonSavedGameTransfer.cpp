// The saved game's fill and apply steps: the running game's persistent
// systems to and from their byte buffers. Each buffer holds exactly what
// its system's serialiser wrote in game-save mode; an empty one means the
// system kept nothing and is skipped on apply.

#include "game/flow/profile/DravonSavedGamesProfileData.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonTraumaSystem.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonShelterAttackSystem.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "reflection/OldSaveRule.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"

namespace
{
constexpr u32 kSavedGameSystemMode = kModeSkipFlagged;

// Replaces `buffer` by `object`'s payload through its class record.
template <class System>
void SavedGameFillFromRecord(const System& system, Dynarray<u8>& buffer, const char* what)
{
    buffer.Free();
    const RTTIClass& record = *GetRTTIClassOf<System>();
    const void* object = RTTIObjectAddress(&system);
    const u32 size = record.MeasureSolidProperties(object, kSavedGameSystemMode);
    if (size == 0)
    {
        return;
    }
    if (!buffer.SetSize(static_cast<i32>(size)))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[Saves] No memory to save %s", what);
        buffer.Free();
        return;
    }
    SolidWriter writer(buffer.Data, size, kSavedGameSystemMode);
    record.SolidSerializeProperties(writer, object);
    if (writer.HasOverflowed() || writer.GetSize() != size)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[Saves] %s changed size while saved", what);
        buffer.Free();
    }
}

// Whether `size` bytes read whole into `record`, tried on a fresh object so
// that the running system is never left half-read.
template <class System> bool SavedGameBufferReadsWhole(const RTTIClass& record, const u8* data, u32 size)
{
    RTTIClass::CreateFunction create = record.GetCreateFunction();
    void* scratch = create != nullptr ? create(nullptr) : nullptr;
    if (scratch == nullptr)
    {
        return false;
    }
    SolidReader reader(data, size, kSavedGameSystemMode);
    const bool whole = record.SolidDeserializeProperties(reader, scratch) && !reader.HasFailed() &&
                       reader.GetRemaining() == 0;
    delete RTTIObjectFromAddress<System>(scratch);
    return whole;
}

// Applies a non-empty buffer through the class record; a buffer that does
// not read whole is refused with a logged error and the system stays as it
// was.
template <class System>
void SavedGameApplyToRecord(System& system, const Dynarray<u8>& buffer, const char* what)
{
    if (buffer.IsEmpty())
    {
        return;
    }
    const RTTIClass& record = *GetRTTIClassOf<System>();
    const u32 size = static_cast<u32>(buffer.Size());
    if (!SavedGameBufferReadsWhole<System>(record, buffer.Data, size))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[Saves] The saved %s does not read whole: not applied", what);
        return;
    }
    SolidReader reader(buffer.Data, size, kSavedGameSystemMode);
    record.SolidDeserializeProperties(reader, RTTIObjectAddress(&system));
}

// Systems saved through their own save and load operations.
template <class System>
void SavedGameApplyOwnForm(System& system, const Dynarray<u8>& buffer, const char* what)
{
    if (buffer.IsEmpty())
    {
        return;
    }
    if (!system.LoadFromGameBuffer(buffer.Data, static_cast<u32>(buffer.Size())))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[Saves] The saved %s does not read whole: not applied", what);
    }
}

// The saved-game loading switch, on for the life of the scope.
class SavedGameLoadingScope
{
public:
    SavedGameLoadingScope() { SetOldSaveLoading(true); }
    ~SavedGameLoadingScope() { SetOldSaveLoading(false); }
    SavedGameLoadingScope(const SavedGameLoadingScope&) = delete;
    SavedGameLoadingScope& operator=(const SavedGameLoadingScope&) = delete;
};
} // namespace

void DravonSavedGameData::FillFromGame()
{
    DravonGlobalState& globalState = GetDravonGlobalState();
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[Saves] Save before day %u",
                              globalState.GetCurrentDay());

    globalState.SaveToBuffer(m_globalStateBuffer);
    GetDravonDiary().SaveToGameBuffer(m_diaryBuffer);
    SavedGameFillFromRecord(GetDravonCurrentDateTime(), m_currentDateTimeBuffer, "calendar");
    SavedGameFillFromRecord(GetDravonShelterAttackSystem(), m_shelterAttackSystemBuffer, "shelter-attack system");
    SavedGameFillFromRecord(GetDravonScavengeReturnSystem(), m_scavengeReturnSystemBuffer,
                            "scavenge-return system");
    SavedGameFillFromRecord(GetDravonTraumaSystem(), m_traumaSystemBuffer, "trauma system");
    GetDravonVisitsSystem().SaveToGameBuffer(m_visitSystemBuffer);
    SavedGameFillFromRecord(GetDravonHeritageManager(), m_heritageManagerBuffer, "heritage manager");

    m_finishedGame = globalState.IsFinished();
    m_victory = globalState.IsVictory();
    m_escaped = globalState.IsEscaped();
    m_zk1AlternateVictory = globalState.IsZK1AlternateVictory();
}

void DravonSavedGameData::ApplyToGame() const
{
    DravonGlobalState& globalState = GetDravonGlobalState();
    {
        const SavedGameLoadingScope loading;
        // The campaign reads first and repairs itself (OnPostLoad) before
        // the other systems read.
        globalState.LoadFromBuffer(m_globalStateBuffer);
        SavedGameApplyOwnForm(GetDravonDiary(), m_diaryBuffer, "diary");
        SavedGameApplyToRecord(GetDravonCurrentDateTime(), m_currentDateTimeBuffer, "calendar");
        SavedGameApplyToRecord(GetDravonShelterAttackSystem(), m_shelterAttackSystemBuffer, "shelter-attack system");
        SavedGameApplyToRecord(GetDravonScavengeReturnSystem(), m_scavengeReturnSystemBuffer,
                               "scavenge-return system");
        SavedGameApplyToRecord(GetDravonTraumaSystem(), m_traumaSystemBuffer, "trauma system");
        SavedGameApplyOwnForm(GetDravonVisitsSystem(), m_visitSystemBuffer, "visits system");
        SavedGameApplyToRecord(GetDravonHeritageManager(), m_heritageManagerBuffer, "heritage manager");
    }
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[Saves] Loaded save before day %u",
                              globalState.GetCurrentDay());
}
