#pragma once
#include "core/containers/Dynarray.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "reflection/SimpleGUID.h"

class DravonStoryEventShelterAttackModuleDescriptorEntry;
class DravonStoryEventShelterAttackedConfigEntry;

// A raid on the shelter: what it cost, how hard it was, who defended and who
// was hurt. Filed under "ShelterAttacked" with no event id, so its texts are
// the group's "default" event, a shelter-attacked configuration entry whose
// modules compose the raid's account sentence by sentence.
//
// "Nobody at home" below means no defender at all, armed or not.
//
// Class version 2: a raid saved before the kind had a version holds only
// "Loss"; the rest then keep their defaults.
struct DravonDiaryEntryShelterAttacked
    : public RTTIReflected<DravonDiaryEntryShelterAttacked, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryShelterAttacked";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryShelterAttacked>& builder);

    static constexpr u32 kEntryType = 9;

    // Zero numbers and empty lists: the raid's resolution fills them.
    explicit DravonDiaryEntryShelterAttacked(DravonGameEntity* character = nullptr, u32 flags = 0)
        : RTTIReflected(character, flags)
    {
    }

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return kEntryType; }

    // The stolen-items text, or the nothing-stolen one when Items is empty.
    void WriteDayLogText(Dynarray<unichar>& out) const override;
    // The no-one-at-home caption when nobody was at home, else the raid's.
    void WriteBigPictureText(Dynarray<unichar>& out) const override;
    // About the wounded only: true when `name`'s record is among them.
    bool IsAboutCharacter(const NameString& name) const override;
    bool IsAboutKid() const override;
    bool IsAboutProtector() const override;
    // Only with the configuration's switch on and at or above all three of
    // its minimums (wounds, stolen value, attack power).
    bool HasBigPicture() const override;
    NameString GetBigPictureTextureName() const override;
    Vector GetBigPictureTileData() const override;

    // The used-ammunition text when any ammunition was used; else nothing.
    void WriteUsedAmmoText(Dynarray<unichar>& out) const;
    // Empties `out` and composes the raid's account from the configuration's
    // modules, each chosen by the raid's numbers and followed by a space,
    // then one zero unit. Without a configuration `out` stays empty; with
    // nobody at home it is the no-one-at-home text alone.
    void WriteAttackDescription(Dynarray<unichar>& out) const;

    // Whether nobody was at home to defend the shelter.
    // Summed wide: a saved raid may hold any two counts.
    bool IsNobodyAtHome() const
    {
        return static_cast<i64>(m_peopleWithWeapons) + static_cast<i64>(m_peopleWithNoWeapons) == 0;
    }

    // The raid's overall loss (the dwellers' emotions weigh it).
    float m_loss = 0.0f;
    // The value of the items actually taken.
    float m_realStealLoss = 0.0f;
    // The sum of the wounds dealt.
    float m_woundsTotal = 0.0f;
    u32 m_attackPower = 0;
    i32 m_ammoLoss = 0;
    // Defenders with and without a weapon.
    i32 m_peopleWithWeapons = 0;
    i32 m_peopleWithNoWeapons = 0;
    DynarraySafe<DravonSimpleItemListEntry> m_items;
    DynarraySafe<DravonSimpleItemListEntry> m_usedAmmo;
    DynarraySafe<SimpleGUID> m_woundedDwellers;

private:
    // The configuration entry when it is a raid's; null otherwise.
    const DravonStoryEventShelterAttackedConfigEntry* GetAttackConfig() const;
    void AppendWoundedModule(const DravonStoryEventShelterAttackModuleDescriptorEntry& module,
                             Dynarray<unichar>& out) const;
};
