#include "game/flow/DravonFocusData.h"

#include "audio/SoundEntriesContainer.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

namespace
{
// The selection sound is a UI sound: no position, the interface's channel.
constexpr i32 kFocusDataSoundChannel = 0;

const NameString& FocusDataForceSelectionTag()
{
    static const NameString s_tag("ForceSelection");
    return s_tag;
}

const NameString& FocusDataDeadTag()
{
    static const NameString s_tag("Dead");
    return s_tag;
}

bool FocusDataIsForcing(const DravonGameEntity* dweller)
{
    return dweller != nullptr && dweller->HasTagName(FocusDataForceSelectionTag()) && !dweller->IsDead();
}

// The first dweller of the running scene that holds the focus by force.
DravonGameEntity* FocusDataFindForcedDweller(const DravonScene* scene)
{
    if (scene == nullptr)
        return nullptr;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        if (FocusDataIsForcing(dweller))
            return dweller;
    }
    return nullptr;
}

void FocusDataEnableItemTracking(DravonGameEntity& dweller, bool on)
{
    bool payload = on;
    dweller.SendGameEvent(DRAVON_EVENT_ENABLEITEMTRACKING, &payload, true);
}

// (index + step) brought into 0..count-1 for any step, negative or larger
// than the list: the sum is taken in 64 bits, so no wrap of a 32-bit value
// can shift the result.
i32 FocusDataWrapIndex(i32 index, i32 step, i32 count)
{
    const i64 n = count;
    const i64 r = (static_cast<i64>(index) + static_cast<i64>(step)) % n;
    return static_cast<i32>(r < 0 ? r + n : r);
}
} // namespace

DravonFocusData::DravonFocusData(DravonGameDelegate* owner) : m_owner(owner) {}

DravonFocusData::~DravonFocusData()
{
    m_focusedDweller.Release();
    m_previousFocusedDweller.Release();
}

DravonGameDelegate& DravonFocusData::Owner() const
{
    return m_owner != nullptr ? *m_owner : GetDravonGameDelegate();
}

DravonGameEntity* DravonFocusData::GetFocusedDweller() const
{
    return m_focusedDweller.Get();
}

DravonGameEntity* DravonFocusData::GetPreviousFocusedDweller() const
{
    return m_previousFocusedDweller.Get();
}

bool DravonFocusData::IsFocusForced() const
{
    return FocusDataIsForcing(m_focusedDweller.Get());
}

DravonGameEntity* DravonFocusData::SetFocusedDweller(Entity* dweller, bool flag)
{
    (void)flag;
    // 1 and 2: nothing changes.
    if (IsFocusForced())
        return m_focusedDweller.Get();
    DravonGameEntity* wanted = DravonGameEntity::From(dweller);
    if (wanted == m_focusedDweller.Get())
        return wanted;

    // 3: a living forced dweller takes the focus whoever was asked for.
    DravonScene* scene = GetRunningDravonScene();
    if (DravonGameEntity* forced = FocusDataFindForcedDweller(scene))
        wanted = forced;

    // 4 and 5: the old dweller lets go.
    m_focusIndex = -1;
    if (DravonGameEntity* old = m_focusedDweller.Get())
    {
        FocusDataEnableItemTracking(*old, false);
        old->SetFocused(false);
    }
    // 6 and 7.
    if (!(m_previousFocusedDweller == m_focusedDweller))
        m_previousFocusedDweller = m_focusedDweller;
    m_focusedDweller = wanted;

    // 8: what an item offers at a location depends on who looks at it.
    if (scene != nullptr && Owner().IsScavenge())
    {
        const DynarraySafe<SafePointer<DravonItemEntity>>& items = scene->GetItemEntities();
        for (i32 i = 0; i < items.Size(); ++i)
        {
            if (DravonItemEntity* item = items[i].Get())
                item->RefreshContextMenu(true, true);
        }
    }

    // 9: the new dweller takes over. Each step may run the dweller's own
    // reactions, so the dweller is read again after each.
    if (DravonGameEntity* focused = m_focusedDweller.Get())
    {
        FocusDataEnableItemTracking(*focused, true);
        m_focusIndex = scene != nullptr ? scene->GetDwellerIndex(focused) : -1;
        focused->SetFocused(true);
        if (DravonGameEntity* still = m_focusedDweller.Get())
            still->AddTag(NameString("JustFocusedWithGamepad"));
    }
    return nullptr;
}

bool DravonFocusData::TryFocusDweller(Entity* dweller, bool playSound)
{
    DravonGameEntity* wanted = DravonGameEntity::From(dweller);
    if (wanted == nullptr || wanted->HasTagName(FocusDataDeadTag()) || IsFocusForced())
        return false;
    const DravonGameEntity* before = m_focusedDweller.Get();
    if (wanted != before)
        SetFocusedDweller(wanted);
    if (playSound && m_focusedDweller.Get() != before)
        SoundEntriesContainer::PlaySoundEntry(kSelectSoundName, nullptr, kFocusDataSoundChannel, 0.0f,
                                              kSelectSoundVolume, nullptr, 0);
    return true;
}

void DravonFocusData::SelectNextDweller(i32 step)
{
    DravonScene* scene = GetRunningDravonScene();
    if (step == 0 || IsFocusForced() || scene == nullptr || scene->GetDwellerCount() == 0)
        return;
    const i32 count = scene->GetDwellerCount();
    i32 candidate = FocusDataWrapIndex(m_focusIndex, step, count);
    for (i32 tried = 0; tried < count && candidate != m_focusIndex; ++tried)
    {
        DravonGameEntity* dweller = scene->GetDweller(candidate);
        if (dweller != nullptr && !dweller->IsDead())
        {
            TryFocusDweller(dweller, true);
            return;
        }
        candidate = FocusDataWrapIndex(candidate, step, count);
    }

    // Nobody else lives: the care item stands in for the child until the
    // first episode's memory-hole event has happened.
    DynarraySafe<DravonItemEntity*> careItems;
    scene->GetItemsWithTag(NameString("DeadChildCare"), careItems);
    if (careItems.Size() == 0 || careItems[0] == nullptr)
        return;
    if (GetDravonDiary().GetDaysFromEvent(NameString("ZK_Story1_Shelter_events"),
                                          NameString("ZK_Story1_Memory_hole")) >= 0)
        return;
    DravonItemEntity* item = careItems[0];
    TryFocusDweller(item, true);
    m_focusIndex = 1;
    GetDravonGameCamera().FollowEntity(item, Vector(0.0f, 0.0f, 0.0f, 0.0f), kFollowSeconds, false);
    Owner().RefreshCharacterSelect();
}

void DravonFocusData::Update()
{
    RecordGameSystemCall("DravonFocusData::Update");
    const DravonGameEntity* focused = m_focusedDweller.Get();
    if (focused == nullptr || !focused->IsDead())
        return;
    m_focusIndex = -1;
    SetFocusedDweller(nullptr);
}

DravonGameEntity* DravonFocusData::ReleaseFocus()
{
    RecordGameSystemCall("DravonFocusData::ReleaseFocus");
    return DropUnforcedFocus();
}

DravonGameEntity* DravonFocusData::GetValidFocusedDweller()
{
    return DropUnforcedFocus();
}

DravonGameEntity* DravonFocusData::DropUnforcedFocus()
{
    if (IsFocusForced())
        return m_focusedDweller.Get();
    m_focusIndex = -1;
    if (m_focusedDweller.Get() != nullptr)
        SetFocusedDweller(nullptr);
    return m_focusedDweller.Get();
}
