#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/ui/input/DravonGameInputModeShelterItemPlacementBase.h"

// Mode 3: replacing a placed piece of equipment by its upgrade. Whoever
// requests the mode (the upgrade's caller) fills the candidates and any
// ghost: the mode has no enter behaviour of its own. The nearest candidate
// not in use becomes the item to replace; OK puts the upgrade's incomplete
// item (its definition's "IncompleteShelterItemName") in its place and
// hands the order to that new item with DRAVON_EVENT_CRAFT.
//
// Main thread only.
class DravonGameInputModeshelterItemUpgrade : public DravonGameInputModeShelterItemPlacementBase
{
public:
    static constexpr const char* kInUseMessageName = "MESSAGE_IN_USE";
    static constexpr const char* kOkButtonName = "BUTTON_OK";

    using DravonGameInputModeShelterItemPlacementBase::DravonGameInputModeShelterItemPlacementBase;
    ~DravonGameInputModeshelterItemUpgrade() override;

    // Nothing happens on enter: the caller has prepared the mode.
    void OnEnter() override {}
    // The base's (the upgrade's definition, the working dweller) and the
    // station.
    void Setup(const DravonCraftRequest& request) override;
    // The base's; the item to replace, the station and the candidates
    // forgotten.
    void Cleanup() override;
    // Needs the item to replace, a valid definition, the station and the
    // working dweller: the incomplete upgrade is made at the replaced
    // item's place, added to the scene and sent the order. Only once it has
    // taken the order does the replaced item go (at the scene's next
    // update): an upgrade that cannot start (no such item, no component
    // taking the order, logged) leaves the old item standing instead of
    // leaving the player with neither. The rooms' occupation is recomputed.
    void Confirm() override;
    // The station's crafting cancelled (ingredients back), Cleanup, the
    // base's sound.
    void Cancel() override;
    // Among the candidates closer (squared horizontal distance) than
    // `radius`², in list order: one in use by an item action shows the
    // panel's "MESSAGE_IN_USE" and hides its OK button (the ghost looks
    // "GhostDisabled"); one not in use shows the button (the ghost "Ghost"),
    // becomes the item to replace and narrows the limit to its distance.
    // True with the last chosen one's position; false when none was chosen.
    bool FindUpgradeTarget(const Vector& point, Vector& out, float radius);

    // The items the player may upgrade, in the order FindUpgradeTarget
    // tries them.
    void AddCandidate(DravonItemEntity* item);
    const DynarraySafe<SafePointer<DravonItemEntity>>& GetCandidates() const { return m_candidates; }
    DravonItemEntity* GetTarget() const { return m_target.Get(); }
    void SetTarget(DravonItemEntity* item) { m_target = item; }
    DravonGameEntity* GetStation() const { return m_station.Get(); }

private:
    SafePointer<DravonItemEntity> m_target;
    SafePointer<DravonGameEntity> m_station;
    DynarraySafe<SafePointer<DravonItemEntity>> m_candidates;
};
