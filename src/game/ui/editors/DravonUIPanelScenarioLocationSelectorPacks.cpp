// The selector's named location packs: loading one over the choice, saving
// the choice under a name, and the question before a stored pack of that
// name is overwritten.
#include "game/ui/editors/DravonUIPanelScenarioLocationSelector.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/ui/editors/DravonUIPanelCustomContentParams.h"
#include "game/ui/panels/DravonUIPanelParams.h"

namespace ScenarioLocationSelectorPacks
{
// Only this exact result lets an overwrite go ahead; a missing result and every other value count
// as a refusal in OnOverwriteClosed.
constexpr i64 kAnswerYes = 1;
constexpr const char* kNoContentFolder =
    "LOCATION SELECTOR:: the location pack was not stored: there is no custom content folder";
constexpr const char* kNotListed = "LOCATION SELECTOR:: the location pack was not stored";

// Yields null for a null target as well as for an object of another class, so each completion
// callback needs just one test before using the selector.
DravonUIPanelScenarioLocationSelector* SelectorOf(SafePointerRoot* target)
{
    return dynamic_cast<DravonUIPanelScenarioLocationSelector*>(target);
}

// `candidate` when it is one of the manager's listed packs now, else null:
// a dialog's result is a bare pointer into the manager's list.
DravonCustomContentLocationPack* ListedPack(DravonCustomContentManager& manager, const void* candidate)
{
    // There is no upper bound on purpose: the list is walked by index until GetContent returns
    // null, which marks its end.
    for (i32 i = 0;; ++i)
    {
        DravonCustomContentBase* content = manager.GetContent(DravonCustomContentLocationPack::kFileTag, i);
        if (content == nullptr)
            return nullptr;
        // Only addresses are compared, and nothing is read through `candidate`. A pack that left
        // the list while the dialog was open therefore simply fails to match, and the walk ends
        // with null.
        if (content == candidate)
            return dynamic_cast<DravonCustomContentLocationPack*>(content);
    }
}

// `name` as a record's name: its units and a terminating zero.
Dynarray<u16> RecordName(const std::u16string& name)
{
    // "Ab" becomes three units, 0x41, 0x62 and 0, and an empty name becomes a single zero. Callers
    // hand begin() to the manager without a length, so the terminating zero is what ends the name
    // there.
    Dynarray<u16> units;
    for (const char16_t unit : name)
        units.Add(static_cast<u16>(unit));
    units.Add(0);
    return units;
}
} // namespace ScenarioLocationSelectorPacks

void DravonUIPanelScenarioLocationSelector::OpenLoadPanel()
{
    DravonUIPanelCustomContentLoadParams params;
    params.m_titleKey = NameString(kLoadTitle);
    params.m_deleteQuestionKey = NameString(kDeleteQuestion);
    params.AddContentsOf(GetCurrentCustomContentManager(), DravonCustomContentLocationPack::kFileTag);
    // The dialog's answer comes back through the static OnLoadClosed, which recovers this selector
    // from the target set here.
    params.CompletionTarget = this;
    params.CompletionCallback = &OnLoadClosed;
    OpenPanel(kLoadPanel, &params);
}

void DravonUIPanelScenarioLocationSelector::OpenSavePanel()
{
    DravonUIPanelCustomContentSaveParams params;
    params.m_titleKey = NameString(kSaveTitle);
    params.m_textBoxTitleKey = NameString(kSaveTextBoxTitle);
    // Only a pack loaded or stored earlier gives a name to offer again; otherwise the default name
    // of the params stays as it was constructed.
    if (!m_packName.empty())
        params.m_defaultName = ScenarioLocationSelectorPacks::RecordName(m_packName);
    params.CompletionTarget = this;
    params.CompletionCallback = &OnSaveClosed;
    OpenPanel(kSavePanel, &params);
}

// Makes the pack's pairs the current choice and takes over its name. Null arrives here when
// ListedPack no longer found the pack, and then the choice, the name and the unsaved mark all stay
// as they were.
void DravonUIPanelScenarioLocationSelector::OnLocationPackLoaded(const DravonCustomContentLocationPack* pack)
{
    if (pack == nullptr)
        return;
    // A copy of the pairs, because the pack is const while m_locationList points to a list that
    // can be written.
    DynarraySafe<DravonKeyValueNameString> loaded;
    loaded.Assign(pack->m_locationList);
    m_packName = pack->GetNameText();
    m_unsavedMark = false;
    ShowPackName();
    if (m_locationList != nullptr)
    {
        // The caller's own list is rewritten in place, and the rows are then rebuilt from it.
        m_locationList->Assign(loaded);
        RebuildFromList();
        return;
    }
    // Opened without a list of the caller's: the rows read the pack's.
    m_locationList = &loaded;
    // `loaded` is a local, so the member may point at it only during this call and must be null
    // again before the return. The rows keep the choice as version indexes and do not need the
    // list afterwards.
    RebuildFromList();
    m_locationList = nullptr;
}

void DravonUIPanelScenarioLocationSelector::RebuildFromList()
{
    // BuildPins clears the old pins first.
    BuildLocationEntries();
    // Must follow the rebuilding of the rows, since each pin stores the index of its row.
    BuildPins();
    // An index into the old rows may mean another location now, so none is current and
    // RefreshLocationInfo empties the version list.
    m_currentLocation = -1;
    RefreshLocationInfo();
    RefreshLocationsCount();
}

void DravonUIPanelScenarioLocationSelector::OnLocationPackNameEntered(const u16* name)
{
    if (name == nullptr || name[0] == 0)
        return;
    // Copied out of the dialog's zero-terminated text, because the name may have to wait in
    // m_pendingName until the question is answered.
    std::u16string entered;
    for (const u16* unit = name; *unit != 0; ++unit)
        entered += static_cast<char16_t>(*unit);
    DravonCustomContentManager* manager = GetCurrentCustomContentManager();
    if (manager == nullptr)
        return;
    const Dynarray<u16> recordName = ScenarioLocationSelectorPacks::RecordName(entered);
    if (manager->FindLocationPackByName(recordName.begin()) != nullptr)
    {
        // The shown name changes only once the player agreed and the pack
        // was stored.
        m_pendingName = entered;
        // Nothing is stored and no panel is opened in this call. The flag records that the
        // question is due, and OnOverwriteAnswer later picks up the pending name.
        m_overwritePending = true;
        return;
    }
    DravonCustomContentLocationPack pack;
    pack.m_name.Assign(recordName);
    StorePack(pack);
}

void DravonUIPanelScenarioLocationSelector::OnOverwriteAnswer(bool yes)
{
    // The pending name is taken and cleared before any test, so a refusal leaves nothing behind
    // and a second answer finds an empty name and does nothing.
    const std::u16string name = m_pendingName;
    m_pendingName.clear();
    DravonCustomContentManager* manager = GetCurrentCustomContentManager();
    if (!yes || name.empty() || manager == nullptr)
        return;
    // The pack is looked up again by name rather than kept as a pointer across the question; if it
    // has gone meanwhile, nothing is stored.
    const Dynarray<u16> recordName = ScenarioLocationSelectorPacks::RecordName(name);
    // The listed record itself takes the choice: a store of a pack the
    // manager lists writes that record to its file.
    if (DravonCustomContentLocationPack* existing = manager->FindLocationPackByName(recordName.begin()))
        StorePack(*existing);
}

// Fills the pack with the current choice and hands it to the manager. True means that a pack of
// that name is listed afterwards; on false the shown name and the unsaved mark are unchanged.
bool DravonUIPanelScenarioLocationSelector::StorePack(DravonCustomContentLocationPack& pack)
{
    using namespace ScenarioLocationSelectorPacks;
    DravonCustomContentManager* manager = GetCurrentCustomContentManager();
    if (manager == nullptr)
        return false;
    // Tested before the pack's list is freed: `pack` may be the manager's own record, which would
    // otherwise lose its pairs in a save that cannot happen.
    if (!manager->GetFolders().HasContent())
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, kNoContentFolder);
        return false;
    }
    // An existing record still holds its former pairs. WriteLocationList leaves its target
    // untouched when no pack is configured, so without this the old pairs would be stored again.
    pack.m_locationList.Free();
    WriteLocationList(&pack.m_locationList);
    manager->StoreLocationPack(pack);
    // Success is judged by looking the name up again after the store.
    const DravonCustomContentLocationPack* stored = manager->FindLocationPackByName(pack.m_name.begin());
    if (stored == nullptr)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, kNotListed);
        return false;
    }
    m_packName = stored->GetNameText();
    m_unsavedMark = false;
    ShowPackName();
    return true;
}

void DravonUIPanelScenarioLocationSelector::OnLoadClosed(SafePointerRoot* target, DravonUIPanelResult* result)
{
    DravonUIPanelScenarioLocationSelector* selector = ScenarioLocationSelectorPacks::SelectorOf(target);
    DravonCustomContentManager* manager = GetCurrentCustomContentManager();
    if (selector == nullptr || result == nullptr || result->Result == 0 || manager == nullptr)
        return;
    // The integer result carries a pointer. It stays untyped until ListedPack has matched it
    // against the manager's current list.
    const auto* candidate = reinterpret_cast<const void*>(static_cast<intptr_t>(result->Result));
    selector->OnLocationPackLoaded(ScenarioLocationSelectorPacks::ListedPack(*manager, candidate));
}

void DravonUIPanelScenarioLocationSelector::OnSaveClosed(SafePointerRoot* target, DravonUIPanelResult* result)
{
    DravonUIPanelScenarioLocationSelector* selector = ScenarioLocationSelectorPacks::SelectorOf(target);
    if (selector == nullptr || result == nullptr || result->Result == 0)
        return;
    selector->OnLocationPackNameEntered(reinterpret_cast<const u16*>(static_cast<intptr_t>(result->Result)));
}

void DravonUIPanelScenarioLocationSelector::OnOverwriteClosed(SafePointerRoot* target,
                                                              DravonUIPanelResult* result)
{
    // A missing result is passed on as a no rather than dropped, so that OnOverwriteAnswer still
    // clears the pending name.
    if (DravonUIPanelScenarioLocationSelector* selector = ScenarioLocationSelectorPacks::SelectorOf(target))
        selector->OnOverwriteAnswer(result != nullptr &&
                                    result->Result == ScenarioLocationSelectorPacks::kAnswerYes);
}
