#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

#include <memory>
#include <string>

class DravonGameEntity;
class DravonItemEntity;
class DravonNightSelection;
class DravonScavengeLocationEntry;
class DravonUINightMarkerSizes;
struct UIEventInfo;

// The evening panel ("AskForScavenge", recipe "UI/EndDayUI", root
// "CharacterSelectMenu"): a map of the run's scavenging locations and one
// row per dweller with five radio buttons for the dweller's night role. The
// night flow state opens it with a DravonUIPanelNightSetupParams and owns
// the DravonNightSelection the panel writes every choice into; the flow
// state also wires "DoneButton" and "NoScavengeButton" itself. The panel
// never completes on its own and Escape does nothing.
//
// Markers are built from the templates and placeholders of
// "LocationMarkers" (DravonUIPanelNightSetupMarkers.cpp); the rows and their
// role rules live in DravonUIPanelNightSetupRows.cpp.
//
// Main thread only; the marker sizes are measured on the render thread and
// applied back here (DravonUINightMarkerSizes).
class DravonUIPanelNightSetup : public DravonUIPanelController
{
public:
    // Night roles, the names of the role buttons that choose them.
    static constexpr i32 kRoleSleep = 0;
    static constexpr i32 kRoleSleepInBed = 1;
    static constexpr i32 kRoleGuard = 2;
    static constexpr i32 kRoleWeaponGuard = 3;
    static constexpr i32 kRoleScavenge = 4;
    static constexpr const char* kSleepButton = "SleepButton";
    static constexpr const char* kSleepInBedButton = "SleepInBedButton";
    static constexpr const char* kGuardButton = "GuardButton";
    static constexpr const char* kWeaponGuardButton = "WeaponGuardButton";
    static constexpr const char* kScavengeButton = "ScavengeButton";

    static constexpr const char* kHoverSound = "UI_MainMenuTitlesHover";
    static constexpr const char* kMarkerTemplate = "Reference";
    static constexpr const char* kBlockedMarkerTemplate = "Reference_WINTER";
    static constexpr const char* kShelterMarkerTemplate = "Reference_ZK3";
    // UI flag raised on every marker, and the state bit set on it.
    static constexpr u32 kMarkerFlag = 1024;
    static constexpr u32 kMarkerState = 0x400;
    // Pad buttons of the two shortcuts.
    static constexpr u32 kPadDone = 0x4000;
    static constexpr u32 kPadStay = 0x2000;
    static constexpr const char* kCannotScavengeLocation = "UI/Scavenge/CannotScavengeLocation";
    static constexpr const char* kCannotScavenge = "UI/Scavenge/CannotScavenge";
    static constexpr const char* kCannotStay = "UI/Scavenge/CannotStay";
    // The story events that lock the map or turn it into the evacuation.
    static constexpr const char* kBombingGroup = "ZK_Story3_Shelter";
    static constexpr const char* kBombingEvent = "ZK_Story3_Shelter_B_BombingClimax";
    static constexpr const char* kBackboneGroup = "ZK_Story3_Backbone";
    static constexpr const char* kColonelEnding = "ZK_Story3_Backbone_ColonelEnding";
    static constexpr const char* kOtherEnding = "ZK_Story3_Backbone_RebelsEnding";
    // The UI properties the description texts are bound to.
    static constexpr const char* kPropName = "AskForScavenge_SelectedLocationName";
    static constexpr const char* kPropDescription = "AskForScavenge_SelectedLocationDescription";
    static constexpr const char* kPropFeatures = "AskForScavenge_SelectedLocationFeatures";
    static constexpr const char* kPropPercent = "AskForScavenge_SelectedLocationPercentComplete";
    static constexpr const char* kPropVisited = "AskForScavenge_VisitedXDaysAgo";

    // Labels written on the buttons.
    static constexpr const char* kGoText = "UI/Scavenge/GoForScavenge";
    static constexpr const char* kChangeShelterText = "UI/Zenkari3/ChangeShelter";
    static constexpr const char* kEvacuateText = "UI/HeritageManagement/ItemActionButtons/Evacuate";
    static constexpr const char* kScavengeText = "UI/Scavenge/ButtonScavenge";
    static constexpr const char* kStoryScavengeText = "UI/Scavenge/ZK_Story1_ButtonScavengeVirelle";
    static constexpr const char* kSleepInBedText = "UI/Scavenge/ButtonSleepInBed";
    static constexpr const char* kSleepWithParentText = "UI/Scavenge/ButtonSleepWithParent";
    static constexpr const char* kSleepWithChildText = "UI/Scavenge/ButtonSleepWithChild";
    static constexpr const char* kUnknownButtonError =
        "[DravonUIPanelNightSetup] Unsuported button name: \"%s\"";

    DravonUIPanelNightSetup();
    ~DravonUIPanelNightSetup() override;

    void Update() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Builds the map, the description and the rows from the selection of
    // `params` (a DravonUIPanelNightSetupParams; anything else builds a map
    // with no rows and writes nothing).
    void Open(DravonUIPanelParams* params) override;
    // The rows again, the description, the bed labels.
    void RefreshContent() override;

    // ---- The map ----
    // Chooses location `index` as a press on its marker does: refused while
    // the map is locked; an index that names no marker chooses no location
    // (and Done stays disabled).
    void ChooseLocation(i32 index);
    // Winter for the map: either winter flag of the campaign.
    static bool IsWinter();
    // Whether the choice of location is locked (the bombing climax).
    static bool IsMapLocked();
    // Whether the chosen location refuses a scavenger (winter, fights or a
    // custom blockade).
    bool IsChosenLocationBlocked() const;
    UIElement* GetMarker(i32 index) const;
    i32 GetMarkerCount() const { return m_markers.Size(); }
    bool HasScavengeableLocation() const { return m_scavengeableLocation; }
    // Measured marker widths posted back by the render thread, applied to
    // the markers still alive and not rebuilt since (Update calls it once
    // per frame).
    void ApplyMeasuredMarkerSizes();
    // Posts the measuring of every marker's name again (tests).
    void RequestMarkerSizes();

    // The key of a location's short name: its state's, else the one named
    // after the location ("Location_<name>_ShortDesc").
    static std::string LocationNameKey(const DravonScavengeLocationEntry& entry);

    // ---- The rows ----
    // The rows' radios in row order; a missing row's slot is null.
    UIElement* GetRowRadio(i32 row) const;
    i32 GetRowCount() const;
    const Dynarray<i32>& GetSelectionOrder() const { return m_selectionOrder; }
    // A selection change of row `k`, as a click on one of its buttons
    // makes it.
    void OnRowSelectionChanged(i32 k);
    // Writes every row's role into the selection.
    void WriteRoles();

private:
    static void OnMarkerHover(SafePointerRoot* target, UIEventInfo* info);
    static void OnMarkerFront(SafePointerRoot* target, UIEventInfo* info);
    static void OnMarkerPress(SafePointerRoot* target, UIEventInfo* info);
    static void OnMarkerUnselect(SafePointerRoot* target, UIEventInfo* info);
    static void OnRadioChanged(SafePointerRoot* target, UIEventInfo* info);
    static void OnButtonHover(SafePointerRoot* target, UIEventInfo* info);

    // ---- Markers (DravonUIPanelNightSetupMarkers.cpp) ----
    void BuildMarkers();
    void RefreshMarkers();
    void PostMarkerSize(i32 index, UIElement& marker);
    // ---- Description and buttons (DravonUIPanelNightSetup.cpp) ----
    void RefreshDescription();
    void UpdateCloseButtons();
    void SwitchToEvacuation();
    void UpdateGamepadShortcuts();
    const DravonScavengeLocationEntry* ChosenEntry() const;
    // ---- Rows (DravonUIPanelNightSetupRows.cpp) ----
    void BuildCharacterList();
    void FillRowCard(UIElement& row, DravonGameEntity* dweller);
    // The row's state text: each shown parameter's level text for the
    // dweller's sex, ", " between two, with its modifier words;
    // zero-terminated.
    static void ComposeRowState(DravonItemEntity& dweller, bool female, Dynarray<unichar>& text);
    void ApplyScavengerRule(i32 k);
    void RelabelBeds(i32 k);
    void CheckWeaponGuards(i32 k);
    // The usable beds for a row's dweller.
    i32 UsableBeds(DravonGameEntity* dweller) const;
    DravonGameEntity* RowDweller(i32 row) const;
    UIElement* RowButton(i32 row, const char* name) const;
    void SelectInRow(i32 row, const char* name);

    DravonNightSelection* m_selection = nullptr;
    Dynarray<i32> m_selectionOrder;
    SafePointer<UIElement> m_doneButton;
    SafePointer<UIElement> m_noScavengeButton;
    SafePointer<UIElement> m_characterListLayout;
    SafePointer<UIElement> m_locationsParent;
    SafePointer<UIElement> m_homeMarker;
    DynarraySafe<SafePointer<UIElement>> m_markers;
    SafePointer<UIElement> m_highlighted;
    NameString m_hoverSound;
    bool m_scavengeableLocation = false;
    // The panel is the evacuation dialog: the close buttons keep its state
    // whatever the rows choose.
    bool m_evacuating = false;
    // The rows, in dweller order (the "CharacterElem" roots).
    DynarraySafe<SafePointer<UIElement>> m_rows;
    // Counts the marker builds: a measured width of an older build is
    // dropped.
    u32 m_markerGeneration = 0;
    std::shared_ptr<DravonUINightMarkerSizes> m_markerSizes;
};
