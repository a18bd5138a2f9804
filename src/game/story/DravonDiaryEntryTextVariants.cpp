#include "game/story/DravonDiaryEntryTextVariants.h"

// Least form until the variants are chosen: no entry has candidates yet.
void SetDiaryEntryText(DravonGameEntity&, const DravonDiaryEntry&, DynarraySafe<NameString>&,
                       const DravonEmotionalMemoryData*)
{
}
void CollectHistoryTexts(DravonGameEntity&, const DravonDiaryEntry&, DynarraySafe<NameString>&,
                         const DravonEmotionalMemoryData*)
{
}
void CollectEndingTexts(DravonGameEntity&, const DravonDiaryEntry&, DynarraySafe<NameString>&) {}
void CollectEntryTextVariants(DravonGameEntity&, const DravonDiaryEntry&, DynarraySafe<NameString>&) {}
i32 PickUnusedBioLogText(DravonGameEntity*, DynarraySafe<NameString>&)
{
    return -1;
}
void RemoveUsedBioLogTexts(DynarraySafe<NameString>&) {}
