/*
 * Implements the entries about the shelter's children, which differ from one another in class name
 * and entry type but carry no data beyond the base entry. Each is registered by a static object,
 * and its constructor passes the character and flags through untouched.
 */
#include "game/story/entries/DravonDiaryChildEntries.h"

// Constructed during static initialization, one object per class. A further child entry class
// would follow the same pattern with its own object here.
static const RTTIRegistration<DravonDiaryEntryChildNewHome> s_diaryEntryChildNewHomeRegistration;
static const RTTIRegistration<DravonDiaryEntryShelterAttackedWithChildAlone>
    s_diaryEntryShelterAttackedWithChildAloneRegistration;
static const RTTIRegistration<DravonDiaryEntryChildLeftAlone> s_diaryEntryChildLeftAloneRegistration;
static const RTTIRegistration<DravonDiaryEntryChildLonely> s_diaryEntryChildLonelyRegistration;
static const RTTIRegistration<DravonDiaryEntryChildWorkHard> s_diaryEntryChildWorkHardRegistration;

// There are no members of its own to register. The cast to void marks the parameter as
// deliberately unused and has no effect at run time; the same holds for the other RegisterRTTI
// bodies below.
void DravonDiaryEntryChildNewHome::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryChildNewHome>& builder)
{
    (void)builder;
}

// RTTIReflected is the template base's own injected name, so its arguments need not be repeated in
// the initializer.
DravonDiaryEntryChildNewHome::DravonDiaryEntryChildNewHome(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryShelterAttackedWithChildAlone::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryShelterAttackedWithChildAlone>& builder)
{
    (void)builder;
}

DravonDiaryEntryShelterAttackedWithChildAlone::DravonDiaryEntryShelterAttackedWithChildAlone(
    DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryChildLeftAlone::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryChildLeftAlone>& builder)
{
    (void)builder;
}

DravonDiaryEntryChildLeftAlone::DravonDiaryEntryChildLeftAlone(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryChildLonely::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryChildLonely>& builder)
{
    (void)builder;
}

DravonDiaryEntryChildLonely::DravonDiaryEntryChildLonely(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryChildWorkHard::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryChildWorkHard>& builder)
{
    (void)builder;
}

DravonDiaryEntryChildWorkHard::DravonDiaryEntryChildWorkHard(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}
