#pragma once
#include "game/ui/panels/DravonUIPanelParams.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

// What the character editor ("ScenarioCharacterEditor") is opened with: the
// custom dweller to show (its ContentGUID; the null GUID for a new one) and
// whether the player may change it (false: view only).
class DravonUIPanelCustomContentEditorParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelCustomContentEditorParams"; }

    SimpleGUID m_contentGUID;
    bool m_editable = true;
};

// Set by the character editor when it deleted the dweller it was opened
// for; whoever opened it reads and clears it when the editor has closed.
// Main thread only.
bool& CustomDwellerDeletedFlag();
