/*
 * Runs the heritage steps tied to the calendar. OnFirstDay builds one unknown item for each
 * configured entry and lets the containers give the first states, OnDayBegin handles containers
 * that came later and brings the collection container in line with the secure items, and OnEndDay
 * takes boxes off their carriers and has the matching container finish the delivery. The items
 * must exist before ProcessNewContainers runs, because it sets states only on items it can find.
 */
#include "game/story/heritage/DravonHeritageManager.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "scene/MeshEntity.h"

// The day hooks: the items of a new game, the daily container pass and the
// delivery of the boxes still carried when the day ends.

namespace DravonHeritageManagerDays
{
constexpr const char* kCarrierTag = "HeritageCarrier";
// The companion of the story carries boxes by script; at day end his box
// goes as the dwellers' do.
constexpr const char* kStoryCompanionTag = "HeritageCompanion";
constexpr const char* kCarrierBoxChildren[] = {"CarrierBox", "CarrierBox_Static"};
constexpr float kCarrierBlendOut = 0.2f;

// Detaches and destroys every child of `entity` named `name`.
void RemoveChildrenNamed(Entity& entity, const char* name)
{
    // The matches are gathered in an array of their own, so that detaching a child does not
    // disturb the child list while it is being searched.
    Dynarray<Entity*> children;
    entity.GetChildrenByName(name, children);
    for (Entity* child : children)
    {
        child->SetParent(nullptr);
        child->Release();
    }
}
} // namespace DravonHeritageManagerDays

void DravonHeritageManager::TakeBoxOff(DravonGameEntity& carrier, float blendOut)
{
    using namespace DravonHeritageManagerDays;
    // The tag goes before the body is looked up, so a carrier without a mesh body loses it too.
    carrier.RemoveTag(NameString(kCarrierTag));
    MeshEntity* body = carrier.GetCollidableChild();
    if (body == nullptr)
        return;
    for (const char* child : kCarrierBoxChildren)
        RemoveChildrenNamed(*body, child);
    body->StopAllAnimations("root", blendOut);
}

void DravonHeritageManager::OnFirstDay()
{
    RecordGameSystemCall("DravonHeritageManager::OnFirstDay");
    if (!m_heritages.IsEmpty())
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[DravonHeritageManager] OnFirstDay Heritages.Size() > 0 - ignore "
                                       "this error when started from the editor.");
        // The loop below appends without looking for an existing name, so items left in the list
        // would end up there twice.
        m_heritages.Clear();
    }
    // With the old GUIDs kept, ProcessNewContainers would skip those hosts and the new items they
    // list would stay unknown.
    m_processedContainers.Clear();
    const DravonHeritageTimeline* timeline = GetHeritageTimeline();
    if (timeline == nullptr)
    {
        GameConsole::PrintMessage(0, kChannelGeneral,
                                  "[DravonHeritageManager] No configuration for timeline \"%s\".",
                                  GetDravonGameDelegate().GetTimelineName().c_str());
        return;
    }
    for (const DravonHeritageEntry& entry : timeline->m_heritages)
    {
        DravonHeritageItem item;
        item.m_idName = entry.m_idName;
        item.m_state = static_cast<i32>(kHeritageStateUnknown);
        m_heritages.Add(item);
    }
    ProcessNewContainers();
}

void DravonHeritageManager::OnDayBegin()
{
    RecordGameSystemCall("DravonHeritageManager::OnDayBegin");
    // Day 1 is left to OnFirstDay, which ends with the same pass. Run before the items exist, the
    // pass would log the listed names as not found and still mark their containers as processed.
    if (GetDravonGlobalState().GetCurrentDay() > 1)
        ProcessNewContainers();
    const DravonHeritageTimeline* timeline = GetHeritageTimeline();
    if (timeline == nullptr)
        return;
    if (IsEvacuation())
        AutoReturnStolenHeritages();
    DravonCollectionContainerComponent* collection = GetContainer(kContainerModeCollection);
    if (collection == nullptr)
        return;
    for (const DravonHeritageItem& item : m_heritages)
    {
        // An item can be secure without being listed, for example after ReturnItem, which sets the
        // state but makes no AddHeritage call itself. The test for the name keeps items already
        // listed from being added again.
        if (static_cast<u32>(item.m_state) == kHeritageStateSecure && !collection->HasHeritage(item.m_idName))
            collection->AddHeritage(item.m_idName);
    }
}

// Delivering a box changes the states (and so the carriers) of every item
// that carrier holds: the carrier is read before, and the items are walked
// by index.
void DravonHeritageManager::OnEndDay()
{
    using namespace DravonHeritageManagerDays;
    RecordGameSystemCall("DravonHeritageManager::OnEndDay");
    for (i32 i = 0; i < m_heritages.Size(); ++i)
    {
        DravonGameEntity* carrier = m_heritages[i].m_carrier.Get();
        if (carrier == nullptr)
            continue;
        GameConsole::PrintMessage(0, kChannelGeneral,
                                  "[DravonHeritageManager] OnEndDay with dweller %s carrying box",
                                  carrier->GetName().c_str());
        TakeBoxOff(*carrier, kCarrierBlendOut);
        const u32 state = static_cast<u32>(m_heritages[i].m_state);
        // The box is taken off in any state, but only securing and evacuating have a destination;
        // a carrier found with another state gets no delivery.
        if (state != kHeritageStateSecuring && state != kHeritageStateEvacuating)
            continue;
        // A securing item goes to the collection container and an evacuating one to the truck.
        // When no container of that mode is registered, GetContainer logs it and the item keeps
        // its state.
        const u32 mode = state == kHeritageStateSecuring ? kContainerModeCollection : kContainerModeTruck;
        if (DravonCollectionContainerComponent* container = GetContainer(mode))
            container->UnpackingComplete(carrier);
    }
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    // Matches are collected before any is changed, since TakeBoxOff removes a tag tested here and
    // releases children while the scene's list would still be being walked.
    Dynarray<DravonItemEntity*> tagged;
    for (const SafePointer<DravonItemEntity>& item : scene->GetItemEntities())
    {
        DravonItemEntity* entity = item.Get();
        if (entity != nullptr && entity->HasTag(kStoryCompanionTag) && entity->HasTag(kCarrierTag))
            tagged.Add(entity);
    }
    // Only the tag, the box children and the animations are cleared for these entities; no
    // container is called and no item state changes.
    for (DravonItemEntity* entity : tagged)
        TakeBoxOff(*entity, 0.0f);
}

// Another subsystem's step; the heritage has nothing to pack for it.
void DravonHeritageManager::PrepareShelterMove()
{
    RecordGameSystemCall("DravonHeritageManager::PrepareShelterMove");
}
