/*
 * Implements entries about what becomes of a dweller, along with the one for the end of the war.
 * Most of the classes just register their members and forward constructor arguments; the death
 * entry holds the real logic, choosing which picture represents the dead dweller. It combines the
 * dweller's personal record, which supplies portraits and gender, with the story event
 * configuration, which supplies prepared pictures. Either source may be absent, and each lookup is
 * checked before use.
 */
#include "game/story/entries/DravonDiaryDwellerEntries.h"

#include "game/characters/DravonPersonalInfo.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonStoryEventConfigEntry.h"
#include "game/story/DravonStoryEventConfigEntryTexture.h"
#include "game/story/entries/DravonDiaryEntryTables.h"
#include <cstring>

// Static objects whose construction registers the classes; nothing calls them later.
static const RTTIRegistration<DravonDiaryEntryDwellerDied> s_diaryEntryDwellerDiedRegistration;
static const RTTIRegistration<DravonDiaryEntryDwellerAngry> s_diaryEntryDwellerAngryRegistration;
static const RTTIRegistration<DravonDiaryEntryDwellerHistory> s_diaryEntryDwellerHistoryRegistration;
static const RTTIRegistration<DravonDiaryEntryDwellerForceCheerUp>
    s_diaryEntryDwellerForceCheerUpRegistration;
static const RTTIRegistration<DravonDiaryEntryDwellerSicknessNoEffect>
    s_diaryEntryDwellerSicknessNoEffectRegistration;
static const RTTIRegistration<DravonDiaryEntryStimulantShortage> s_diaryEntryStimulantShortageRegistration;
static const RTTIRegistration<DravonDiarySpecialDwellerEnding> s_diarySpecialDwellerEndingRegistration;
static const RTTIRegistration<DravonDiaryEntryWarEnded> s_diaryEntryWarEndedRegistration;

namespace
{
// The causes of death whose end-log picture is the dweller's own portrait.
constexpr const char* kDwellerDiedSick = "Sick";
// Both constants are compared with the event id character for character, so they must match the
// recorded death cause exactly, including case.
constexpr const char* kDwellerDiedDuringVisit = "KilledDuringVisit";
} // namespace

void DravonDiaryEntryDwellerDied::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerDied>& builder)
{
    // The cause doubles as the event id, and GetEndLogPicture compares it with the constants
    // above, so its text affects behaviour as well as display.
    builder.Add("DeathCause", &DravonDiaryEntryDwellerDied::m_deathCause);
}

// The major flag is ORed onto the caller's flags, so each death entry carries it even when created
// with the default 0.
DravonDiaryEntryDwellerDied::DravonDiaryEntryDwellerDied(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags | DRAVON_DIARYFLAG_TYPE_MAJOR)
{
}

NameString DravonDiaryEntryDwellerDied::GetBigPictureTextureName() const
{
    const DravonPersonalInfo* record = FindDwellerRecord();
    // Without a record the result is an empty name, which callers must be ready to receive.
    return record != nullptr ? record->GetPortraitEyesClosedTextureName() : NameString();
}

Vector DravonDiaryEntryDwellerDied::GetBigPictureTileData() const
{
    const DravonPersonalInfo* record = FindDwellerRecord();
    // The tile data belongs to the texture returned by GetBigPictureTextureName. Both getters look
    // the record up separately, and without one this returns four zeros.
    return record != nullptr ? record->GetPortraitTextureTileData() : Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

// Picks in a fixed order: a kid's or protector's picture, then the dweller's own portrait for
// certain causes, then a configured picture by gender. It returns false when nothing applies and
// leaves the output untouched in that case.
bool DravonDiaryEntryDwellerDied::GetEndLogPicture(DravonTextureData& picture) const
{
    const DravonStoryEventConfigEntry* config = GetConfigEntry();
    // This check comes before the portrait branch, so even a death by "Sick" gives no picture when
    // the event has no configuration.
    if (config == nullptr)
        return false;
    // Tried first so that a kid's or protector's picture wins over the portrait, whatever the
    // cause of death.
    const DravonStoryEventConfigEntryTexture* pick = PickKidOrProtectorPicture();
    if (pick == nullptr)
    {
        const char* cause = GetEventID();
        // strcmp returns 0 for equal text. The cause "Sick" enters this branch, while any other
        // cause except "KilledDuringVisit" goes on to the gender pick.
        if (std::strcmp(cause, kDwellerDiedSick) == 0 || std::strcmp(cause, kDwellerDiedDuringVisit) == 0)
        {
            // The dweller's own portrait, filled in at every call.
            picture.m_textureName = GetBigPictureTextureName();
            picture.m_textureTileData = GetBigPictureTileData();
            return true;
        }
        // Reached only when no special picture was found and the cause has no portrait. The record
        // is passed on without a null check here, leaving that case to GenderKeyOf.
        pick = config->PickEndLogPicture(GenderKeyOf(FindDwellerRecord()));
    }
    // Covers the gender pick coming back empty; a pick from the kid or protector step is already
    // non-null.
    if (pick == nullptr)
        return false;
    // Name and tile data are taken from the same pick, so the region always fits its texture.
    picture.m_textureName = pick->m_textureData.m_textureName;
    picture.m_textureTileData = pick->m_textureData.m_textureTileData;
    return true;
}

void DravonDiaryEntryDwellerAngry::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerAngry>& builder)
{
    builder.Add("Items", &DravonDiaryEntryDwellerAngry::m_items);
    // One flag drives two answers: true gives the id "RunAway" and marks the dweller as gone,
    // false gives "Angry" and the dweller stays.
    builder.Add("RunAway", &DravonDiaryEntryDwellerAngry::m_runAway);
}

DravonDiaryEntryDwellerAngry::DravonDiaryEntryDwellerAngry(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryDwellerHistory::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerHistory>& builder)
{
    (void)builder;
}

// Flags go through unchanged, as in the remaining constructors below.
DravonDiaryEntryDwellerHistory::DravonDiaryEntryDwellerHistory(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryDwellerForceCheerUp::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryDwellerForceCheerUp>& builder)
{
    (void)builder;
}

DravonDiaryEntryDwellerForceCheerUp::DravonDiaryEntryDwellerForceCheerUp(DravonGameEntity* character,
                                                                         u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryDwellerSicknessNoEffect::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryDwellerSicknessNoEffect>& builder)
{
    (void)builder;
}

DravonDiaryEntryDwellerSicknessNoEffect::DravonDiaryEntryDwellerSicknessNoEffect(DravonGameEntity* character,
                                                                                 u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryStimulantShortage::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryStimulantShortage>& builder)
{
    // The number is what gets registered; the stimulant's name is derived from it whenever the
    // event id is requested.
    builder.Add("StimulantID", &DravonDiaryEntryStimulantShortage::m_stimulantID);
}

DravonDiaryEntryStimulantShortage::DravonDiaryEntryStimulantShortage(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiarySpecialDwellerEnding::RegisterRTTI(RTTIClassBuilder<DravonDiarySpecialDwellerEnding>& builder)
{
    // Stored as a name of its own. Unlike the death cause, this class does not return it as the
    // event id.
    builder.Add("Ending", &DravonDiarySpecialDwellerEnding::m_ending);
}

DravonDiarySpecialDwellerEnding::DravonDiarySpecialDwellerEnding(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryWarEnded::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryWarEnded>& builder)
{
    // The same key as in the special dweller ending, but registered for a different class, each
    // with its own builder.
    builder.Add("Ending", &DravonDiaryEntryWarEnded::m_ending);
}

DravonDiaryEntryWarEnded::DravonDiaryEntryWarEnded(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}
