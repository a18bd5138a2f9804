#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "platform/Types.h"

// What the workshop panels are opened with: the upload dialog
// ("WorkshopUpload", "ModdingUpload") and the workshop item select
// ("WorkshopScenarioSelect").
//
// `m_messageKey` is the string key of the dialog's message or title;
// `m_title` and `m_description` are the texts the upload dialog's inputs
// start with (UTF-16 units ending in a zero unit that is part of the array;
// empty: an empty input); `m_contentKinds` are the workshop content kinds
// listed (compared as interned names with an item's tags, e.g. "Scenario",
// "Mod", "Character"; empty: every item).
class DravonUIPanelCustomContentWorkshopParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelCustomContentWorkshopParams"; }

    NameString m_messageKey;
    Dynarray<u16> m_title;
    Dynarray<u16> m_description;
    DynarraySafe<NameString> m_contentKinds;
};
