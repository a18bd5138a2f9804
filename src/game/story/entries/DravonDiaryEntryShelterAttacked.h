#pragma once
#include "game/story/entries/DravonDiaryEntry.h"

// A raid on the shelter: what it cost. Filed under "ShelterAttacked" with no
// event id, so its texts are the group's "default" event.
//
// Least form until raids are told in the day log: it keeps the raid's
// overall loss, which the dwellers' emotions weigh.
struct DravonDiaryEntryShelterAttacked
    : public RTTIReflected<DravonDiaryEntryShelterAttacked, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryShelterAttacked";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryShelterAttacked>& builder);

    static constexpr u32 kEntryType = 9;

    explicit DravonDiaryEntryShelterAttacked(DravonGameEntity* character = nullptr, u32 flags = 0)
        : RTTIReflected(character, flags)
    {
    }

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return kEntryType; }

    // The raid's overall loss.
    float m_loss = 0.0f;
};
