#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelResult.h"
#include "platform/Types.h"
#include "text/StringReplacementContainer.h"

class DravonInventoryContainer;
class DravonGameEntity;
class DravonItemEntity;
class DravonNPCSpeechQuest;
class DravonNPCSpeechWindowData;
class Entity;
class VCDravonItemAction;

// What a panel is opened with. The opener builds one (on its stack, or a
// script through a class's Instance), opens the panel with it and may drop
// it as soon as the opening returns: a panel copies in Open what it keeps
// (the completion callback and its target, the silence flag, its own
// values) and never holds the object itself.
//
// The completion callback runs each time the opened panel stops being the
// active panel, with `CompletionTarget` while that still lives.
class DravonUIPanelParams
{
public:
    virtual ~DravonUIPanelParams() = default;
    // The one name every parameter class answers.
    virtual const char* GetClassName() const { return "DravonUIPanelParams"; }

    // Null: no callback.
    DravonUIPanelCompletionCallback CompletionCallback = nullptr;
    // Weak: the callback is skipped once the target is gone.
    SafePointer<SafePointerRoot> CompletionTarget;
    // Non-zero: the panel opens without its open sound.
    u8 SilentOpen = 0;
    // Kept for the opener; no panel base operation reads it.
    NameString PanelName;
};

// The message-box and info-box panels' parameters (DravonUIMessageBox):
// what the box shows and which buttons it offers. The box reads every field
// in its Open, in the order below, and keeps only the heritage item's name.
class DravonUIMessageBoxParams : public DravonUIPanelParams
{
public:
    // m_mode: an OK box, a yes/no question; any other value leaves the
    // buttons as the recipe has them.
    static constexpr u32 kModeOk = 0;
    static constexpr u32 kModeYesNo = 1;
    // A form selector that leaves the message's form as it is.
    static constexpr i32 kFormUnchanged = 2;

    const char* GetClassName() const override { return "DravonUIMessageBoxParams"; }

    u32 m_mode = kModeOk;
    // The message's string key.
    NameString m_mainText;
    // The texture of the message's picture ("MESSAGE_IMG"); empty: none.
    NameString m_secondText;
    // The heritage item offered with the message; empty: no offer.
    NameString m_thirdText;
    // The offered item's name key; empty: the item's configured name.
    NameString m_fourthText;
    // The offered item may be taken ("BUTTON_TAKE").
    bool m_heritageTakable = false;
    // The values of the message's placeholders; the box shares them.
    StringReplacementContainer m_textReplacements;
    // The message's first and second form selectors (0 male, 1 female);
    // kFormUnchanged keeps the form the message had.
    i32 m_textVariantFirst = kFormUnchanged;
    i32 m_textVariantSecond = kFormUnchanged;
    // The OK button's string key; empty: "UI/Buttons/Ok".
    NameString m_firstButtonText;
    // Kept for the opener; the box does not read it.
    NameString m_secondButtonText;
    // The darkening card behind the box is shown.
    bool m_darken = false;
};

// The radio panels' parameters ("Radio", "Radio_ZK"), as scripts open them:
// the radio set and the dweller listening. The panel reads only the base
// fields; the entities are the caller's.
//
// The entity fields of the script-built parameter classes are weak: a script
// may keep the object after an entity it named has died, and then reads
// nil rather than a dangling entity.
class DravonUIPanelRadioParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelRadioParams"; }

    // Scripts' "RadioItem" and "User".
    SafePointer<DravonGameEntity> m_radioItem;
    SafePointer<DravonItemEntity> m_user;
};

// The transmitter panel's parameters ("BroadcastRadio"): the script action
// told when the panel closes, the dweller broadcasting and the transmitter.
class DravonUIPanelBroadcastRadioParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelBroadcastRadioParams"; }

    // Scripts' "Action", "User" and "Item".
    SafePointer<VCDravonItemAction> m_action;
    SafePointer<DravonItemEntity> m_user;
    SafePointer<DravonGameEntity> m_item;
};

// The heritage management panel's parameters ("HeritageManagement"): the
// dweller who acts and the container item.
class DravonUIPanelHeritageManagerParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelHeritageManagerParams"; }

    // Scripts' "User" and "Item".
    SafePointer<DravonItemEntity> m_user;
    SafePointer<DravonItemEntity> m_item;
};

// The "Inventory" panel's parameters: who takes, what is searched, the
// container shown in the main grid and the one shown beside it, and the
// panel's mode (0 a character searching while scavenging, 1 the shelter's
// stock by day, 2 packing the scavenger's bag for the night). The entities
// and containers are the caller's; they must outlive the panel's showing of
// them.
class DravonUIPanelInventoryParams : public DravonUIPanelParams
{
public:
    static constexpr i32 kModeScavenging = 0;
    static constexpr i32 kModeShelter = 1;
    static constexpr i32 kModePacking = 2;

    const char* GetClassName() const override { return "DravonUIPanelInventoryParams"; }

    // The character; may be null.
    DravonItemEntity* m_receiver = nullptr;
    // The searched entity; may be null.
    DravonItemEntity* m_source = nullptr;
    // Shown in the main grid.
    DravonInventoryContainer* m_receiverInventory = nullptr;
    // Shown in the searched grid; may be null.
    DravonInventoryContainer* m_sourceContainer = nullptr;
    i32 m_mode = kModeScavenging;
    // The packed-for location is another shelter: the whole household moves.
    bool m_shelterChange = false;
    // The game set-up's location whose heritage item may be taken while
    // packing; -1 none.
    i32 m_heritageLocationIndex = -1;
};

// The day log's parameters ("DayLog"): the moment from which the log lists
// the diary, and whether it is shown for a scavenger back during the day.
class DravonUIPanelLogParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelLogParams"; }

    i32 m_day = 0;
    i32 m_hour = 0;
    i32 m_minute = 0;
    // Non-zero: a scavenger came back late, in the middle of the day.
    u8 m_lateScavenger = 0;
};

class DravonNightSelection;

// The night set-up panel's parameters ("AskForScavenge"): the evening's
// choice record, which the panel writes into directly. The record is the
// night set-up state's; it outlives the panel.
class DravonUIPanelNightSetupParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelNightSetupParams"; }

    DravonNightSelection* m_selection = nullptr;
};

// ---- Character details ----
// The "CharacterDetails" panel's parameters: the character shown. The entity
// is the caller's; it must outlive the panel's showing of it.
class DravonUIPanelCharacterBioParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelCharacterBioParams"; }

    // Null: the panel shows nothing new.
    Entity* m_character = nullptr;
};
// ---- End of character details ----

// ---- NPC speech window ----
// The "NPCSpeechWindow" panel's parameters, the payload of
// DRAVON_EVENT_GETNPC_SPEECHWINDOW_INFO: the NPC speaking, the dweller
// spoken to and the quest asked about go in; the NPC's quest component
// whose id matches fills in the window's content and itself. The entities
// and what is filled in are the NPC's; they must outlive the panel's
// showing of them.
class DravonUIPanelNPCSpeechWindowParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelNPCSpeechWindowParams"; }

    DravonGameEntity* m_npc = nullptr;
    DravonGameEntity* m_user = nullptr;
    // The window content the quest fills; null until one does.
    DravonNPCSpeechWindowData* m_windowData = nullptr;
    i32 m_questId = 0;
    // The quest component that filled the window; null until one does.
    DravonNPCSpeechQuest* m_quest = nullptr;
};
// ---- End of NPC speech window ----
// ---- Major events ----
struct DravonDiaryEntry;

// The major-event panel's parameters ("MajorEvent"): the diary entries to
// show, one picture at a time from the last to the first. The list is the
// opener's; the panel copies what it keeps in its Open.
class DravonUIPanelMajorEventInfoParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelMajorEventInfoParams"; }

    // Null: nothing to show.
    const DynarraySafe<const DravonDiaryEntry*>* m_entries = nullptr;
};
// ---- End of major events ----
