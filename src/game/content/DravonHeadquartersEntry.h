#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonEventDef.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The notes of a timeline's headquarters map: groups of dated entries, each
// group behind a pin of the map.

// One note. Visible once `Visible after` has happened, or from the start
// when that reference is not set; dated by the day its event happened, or
// else by `Visible as fixed day`.
class DravonHeadquartersEntry : public RTTIReflected<DravonHeadquartersEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeadquartersEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonHeadquartersEntry>& builder);

    // The editor's label of a list element: the class name, then " [" and
    // the event id "]" when `Visible after` is set, else " [Day N", " - "
    // and the text when there is one, and "]". Always terminated; cut to
    // `size`.
    static void BuildLabel(const DravonHeadquartersEntry& entry, char* buffer, u32 size);

    // Whether the entry shows now (the diary's days since `Visible after`).
    bool IsVisible() const;
    // The entry's day: the campaign's current day minus the days since
    // `Visible after` when that reference is set (-1 while it has not
    // happened), else `Visible as fixed day`.
    i32 GetDay() const;

    DravonEventDef m_visibleAfter;
    i32 m_visibleAsFixedDay = 0;
    NameString m_text;
};

// A group of notes behind the pin `PinId`; its pin shows "DONE" once
// `Hidden after` has happened.
class DravonHeadquartersEntryGroup : public RTTIReflected<DravonHeadquartersEntryGroup, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeadquartersEntryGroup";
    static void RegisterRTTI(RTTIClassBuilder<DravonHeadquartersEntryGroup>& builder);

    // Whether at least one entry is visible: the panel lists only such
    // groups.
    bool HasVisibleEntry() const;
    // Whether `Hidden after` is set and has happened.
    bool IsDone() const;

    NameString m_name;
    NameString m_text;
    DravonEventDef m_hiddenAfter;
    DynarraySafe<DravonHeadquartersEntry> m_headquartersEntries;
    NameString m_pinId;
};
