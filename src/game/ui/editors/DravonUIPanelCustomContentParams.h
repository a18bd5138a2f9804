#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "platform/Types.h"

// What the load dialog ("LoadCustomContent") is opened with: the stored
// contents to list, in display order (records of the custom content
// manager, not owned; the dialog takes the list out of the parameters at
// Open), the title's string key and the text of the delete question.
//
// The dialog's result (DravonUIPanelResult::Result) is the chosen
// DravonCustomContentBase* cast to i64, or 0 for none.
class DravonUIPanelCustomContentLoadParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelCustomContentLoadParams"; }

    // Every record of `manager` of the kind `fileTag` appended to the list,
    // in the manager's order; a null manager adds none.
    void AddContentsOf(DravonCustomContentManager* manager, u32 fileTag)
    {
        if (manager == nullptr)
            return;
        for (i32 i = 0; DravonCustomContentBase* content = manager->GetContent(fileTag, i); ++i)
            m_contents.Add(content);
    }

    Dynarray<DravonCustomContentBase*> m_contents;
    NameString m_titleKey;
    NameString m_deleteQuestionKey;
};

// What the save dialog ("SaveCustomContent") is opened with: the title's
// string key, the name the text field starts with (UTF-16 units ending in a
// zero unit that is part of the array; empty: an empty field) and the
// text-box title key, which the dialog keeps but does not show.
//
// The dialog's result is a pointer to the entered name (const u16*, zero
// terminated, owned by the dialog and valid until it opens again) cast to
// i64, or 0 for none.
class DravonUIPanelCustomContentSaveParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelCustomContentSaveParams"; }

    NameString m_titleKey;
    Dynarray<u16> m_defaultName;
    NameString m_textBoxTitleKey;
};
