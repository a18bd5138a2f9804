#include "game/shelter/DravonLocationStateInfo.h"

// The description the night's location list shows of a state.
//
// Least form until the descriptions are assembled from the vocabulary: the
// loot's total value is not counted, so the text stays empty (just its
// terminator) and no share is taken.

void DravonLocationStateInfo::BuildDescription()
{
    m_descriptionText.Clear();
    m_descriptionText.Add(0);
}

u32 DravonLocationStateInfo::GetTakenSharePercent() const
{
    return 0;
}
