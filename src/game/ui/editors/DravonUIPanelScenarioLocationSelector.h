#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/config/DravonKeyValueNameString.h"
#include "game/ui/editors/DravonLocationSelectorEntry.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

#include <string>
#include <vector>

class DravonCustomContentLocationPack;
class DravonLocationPackConfig;
struct UIEventInfo;

// The scenario editor's picker of scavenge locations ("ScenarioLocationSelector",
// "UI/ScenarioEditorUI", root "LOCATION_SELECTOR"): one pin per location of
// the pack that the custom content configuration names (LocationPackName)
// on a map, the versions of the location last picked, with one of them (or
// none) chosen per location, the count of chosen locations against the
// caller's minimum, and the choice saved and loaded as a named custom
// location pack through "SaveCustomContent" and "LoadCustomContent".
//
// The panel edits the caller's location list (the parameters' m_locationList,
// pairs of location and version name): it reads it at Open and writes the
// choice back every time it closes; pairs the pack does not hold are
// dropped then. The shown pack name and the current pin persist between
// openings; the "*" behind the pack name marks changes since the last load
// or save and clears only once a save was stored. While open, the menu
// scene behind is not drawn (the overlay's opaque flag).
//
// Main thread only.
class DravonUIPanelScenarioLocationSelector : public DravonUIPanelController
{
public:
    static constexpr const char* kLocationsParent = "LOCATIONS_PARENT";
    static constexpr const char* kPins = "PINS";
    static constexpr const char* kLocationTemplate = "LOCATION_TEMPLATE";
    static constexpr const char* kPinName = "NAME";
    static constexpr const char* kChosenMarker = "CHOSEN_MARKER";
    static constexpr const char* kLocationInfo = "LOCATION_INFO";
    static constexpr const char* kLocationName = "LOCATION_NAME";
    static constexpr const char* kLocationVersion = "LOCATION_VERSION";
    static constexpr const char* kVersionTitle = "TITLE";
    static constexpr const char* kVersionDescription = "DESCRIPTION";
    static constexpr const char* kVersionButton = "BUTTON_SELECT";
    static constexpr const char* kVersionsLayout = "LOCATION_VERSIONS_LAYOUT";
    static constexpr const char* kLocationsCount = "LOCATIONS_COUNT";
    static constexpr const char* kPackName = "PACK_NAME";
    static constexpr const char* kUnsavedChanges = "UNSAVED_CHANGES";
    static constexpr const char* kGamepadHint = "BUTTON_LOC";
    static constexpr const char* kBackButton = "BUTTON_BACK";
    static constexpr const char* kSaveButton = "BUTTON_SAVE";
    static constexpr const char* kLoadButton = "BUTTON_LOAD";

    static constexpr const char* kLoadPanel = "LoadCustomContent";
    static constexpr const char* kSavePanel = "SaveCustomContent";
    static constexpr const char* kMessageBoxPanel = "MessageBox";
    static constexpr const char* kLoadTitle = "UI/ScenarioEditor/LoadLocations";
    static constexpr const char* kSaveTitle = "UI/ScenarioEditor/SaveLocations";
    static constexpr const char* kSaveTextBoxTitle = "UI/ScenarioEditor/TextboxTitle_Mappack";
    static constexpr const char* kDeleteQuestion = "UI/ScenarioEditor/Messages/SureYouWantToDelete6";
    static constexpr const char* kOverwriteQuestion = "UI/ScenarioEditor/Messages/SureYouWantToOverwrite3";
    // The title of a version the game draws anew each time.
    static constexpr const char* kRandomVersionTitle = "UI/ScenarioEditor/RandomVersion";
    static constexpr const char* kVersionSound = "UI_MainMenuTitlesClick";
    static constexpr const char* kCountFormat = "%d (min %d)";
    static constexpr const char16_t kUnsavedMark = u'*';
    // The texts the night set-up's location card reads, emptied at Open.
    static constexpr const char* kInfoProperties[4] = {
        "AskForScavenge_SelectedLocationName", "AskForScavenge_SelectedLocationDescription",
        "AskForScavenge_SelectedLocationFeatures", "AskForScavenge_SelectedLocationPercentComplete"};

    DravonUIPanelScenarioLocationSelector();
    ~DravonUIPanelScenarioLocationSelector() override;

    // The deferred overwrite question, then the base Update.
    void Update() override;
    // Gamepad A (any pad, pressed this frame) cycles the current location's
    // chosen version: none, first ... last, none. Then the base's.
    void ProcessInput() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The choice written into the caller's list, the overlay's opaque flag
    // cleared, the list forgotten, then the base Close.
    void Close(void* pointer) override;
    // Takes the caller's list and minimum and builds rows, pins, the
    // location info and the count; the pin last picked becomes current.
    void Open(DravonUIPanelParams* params) override;
    // Pins answer clicks, or highlights in gamepad mode; "BUTTON_LOC" shows
    // in gamepad mode only.
    void OnInputModeChanged(u32 mode) override;

    // ---- Rows and pins (DravonUIPanelScenarioLocationSelectorPins.cpp) ----

    // The pack of the custom content configuration's LocationPackName, or
    // null.
    static const DravonLocationPackConfig* FindConfiguredPack();
    // One row per location of the pack, in pack order, each with its
    // versions; a version the caller's list names becomes the chosen one
    // (a later one of the same location wins).
    void BuildLocationEntries();
    // Fresh "PINS" under "LOCATIONS_PARENT": a pin named like a location
    // takes that location's row, any other pin the next row no pin is named
    // after, in row order; each paired pin gets a "LOCATION_TEMPLATE".
    void BuildPins();
    void ClearPins();
    // The choice as (location, version) pairs of the pack, in row order.
    void WriteLocationList(DynarraySafe<DravonKeyValueNameString>* list) const;
    // The row `index` becomes current and its pin the selected one.
    void OnPinEvent(i32 index);

    // ---- Versions and count (DravonUIPanelScenarioLocationSelectorVersions.cpp) ----

    void RefreshLocationInfo();
    void RefreshVersionButtons();
    // The current row's chosen version becomes `version` (-1: none).
    void SetChosenVersion(i32 version);
    void RefreshLocationsCount();
    void OnVersionSelected(i32 version);
    void OnVersionUnselected();
    // What gamepad A does: next version, or none after the last.
    void CycleChosenVersion();

    // ---- Packs (DravonUIPanelScenarioLocationSelectorPacks.cpp) ----

    void OpenLoadPanel();
    void OpenSavePanel();
    // A loaded pack replaces the caller's list and the shown choice; null:
    // nothing.
    void OnLocationPackLoaded(const DravonCustomContentLocationPack* pack);
    // Stores the choice under `name` (zero-terminated; null: nothing), or
    // asks on the next Update when a pack of that name exists.
    void OnLocationPackNameEntered(const u16* name);
    void OnOverwriteAnswer(bool yes);

    const std::vector<DravonLocationSelectorEntry>& GetRows() const { return m_rows; }
    const DynarraySafe<SafePointer<UIElement>>& GetPins() const { return m_pins; }
    i32 GetCurrentLocation() const { return m_currentLocation; }
    i32 GetCurrentPin() const { return m_currentPin; }
    const std::u16string& GetPackName() const { return m_packName; }
    bool HasUnsavedMark() const { return m_unsavedMark; }
    bool IsOverwritePending() const { return m_overwritePending; }

private:
    // The shown pack name, with "*" behind it while changes are unsaved.
    void ShowPackName();
    // The pin element holding the row `index`, or null.
    UIElement* FindPinOfRow(i32 index) const;
    void RegisterPinCallbacks(u32 inputMode);
    // At Open and after a load: the rows and pins rebuilt from the caller's
    // list, no location current.
    void RebuildFromList();
    // Stores `pack` with the current choice and shows its name, the mark
    // cleared; false (nothing changes) without a content manager.
    bool StorePack(DravonCustomContentLocationPack& pack);

    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnPin(SafePointerRoot* target, UIEventInfo* info);
    static void OnVersionSelect(SafePointerRoot* target, UIEventInfo* info);
    static void OnVersionUnselect(SafePointerRoot* target, UIEventInfo* info);
    static void OnLoadClosed(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnSaveClosed(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnOverwriteClosed(SafePointerRoot* target, DravonUIPanelResult* result);

    SafePointer<UIElement> m_locationsParent;
    SafePointer<UIElement> m_versionsLayout;
    SafePointer<UIElement> m_locationsCount;
    SafePointer<UIElement> m_packNameText;
    SafePointer<UIElement> m_unsavedChanges;
    DynarraySafe<SafePointer<UIElement>> m_pins;
    std::vector<DravonLocationSelectorEntry> m_rows;
    DynarraySafe<DravonKeyValueNameString>* m_locationList = nullptr;
    std::u16string m_packName;
    // The name a save is asking about, while its overwrite question waits
    // or is open.
    std::u16string m_pendingName;
    i32 m_currentLocation = -1;
    i32 m_currentPin = 0;
    i32 m_minimum = 0;
    bool m_unsavedMark = false;
    bool m_overwritePending = false;
};

// The menu state's row makes its selector with this.
DravonUIPanelController* CreateDravonUIPanelScenarioLocationSelector();
