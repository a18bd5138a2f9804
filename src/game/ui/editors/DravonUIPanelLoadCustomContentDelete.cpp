// The load dialog's delete: the opener's question, and on yes the content
// deleted through the custom content manager, its button released and the
// remaining buttons pointed at the records that moved up in the manager's
// list.
#include "game/ui/editors/DravonUIPanelLoadCustomContent.h"

#include "core/containers/Dynarray.h"
#include "game/content/DravonCustomContentBase.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/content/DravonCustomContentLocationPack.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentScenario.h"
#include "game/ui/editors/DravonUIEditorContentList.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "ui/UIElement.h"

namespace LoadCustomContentDelete
{
constexpr i64 kAnswerYes = 1;

DravonCustomContentBase* ContentOf(const UIElement* button)
{
    return reinterpret_cast<DravonCustomContentBase*>(static_cast<uintptr_t>(button->GetUserValue()));
}

// Where `content` stands among the manager's records of `tag`, or -1.
i32 IndexAmong(DravonCustomContentManager& manager, u32 tag, const DravonCustomContentBase* content)
{
    for (i32 i = 0;; ++i)
    {
        const DravonCustomContentBase* stored = manager.GetContent(tag, i);
        if (stored == nullptr)
            return -1;
        if (stored == content)
            return i;
    }
}
// The file tag of the manager's record `content`, found by address alone
// (a record no longer listed is never read); 0 when it lists no such record.
u32 ListedTagOf(DravonCustomContentManager& manager, const DravonCustomContentBase* content)
{
    for (const u32 tag : {DravonCustomContentScenario::kFileTag, DravonCustomContentDweller::kFileTag,
                          DravonCustomContentLocationPack::kFileTag})
    {
        if (IndexAmong(manager, tag, content) >= 0)
            return tag;
    }
    return 0;
}
} // namespace LoadCustomContentDelete

void DravonUIPanelLoadCustomContent::OnDelete()
{
    if (m_result == nullptr)
        return;
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeYesNo;
    params.m_mainText = m_deleteQuestionKey;
    params.CompletionTarget = this;
    params.CompletionCallback = &OnDeleteQuestionClosed;
    // Reported as no result while the question is open: the opener hears
    // from the dialog as the question opens over it.
    m_deleteQuestionOpen = true;
    // The dialog stays shown under the question, which holds the pointer
    // while it is open.
    SetRootModal(false);
    if (OpenPanel(kMessageBoxPanel, &params) == nullptr)
    {
        m_deleteQuestionOpen = false;
        SetRootModal(true);
    }
}

void DravonUIPanelLoadCustomContent::OnDeleteQuestionClosed(SafePointerRoot* target,
                                                            DravonUIPanelResult* result)
{
    if (auto* panel = dynamic_cast<DravonUIPanelLoadCustomContent*>(target))
        panel->OnDeleteAnswer(result != nullptr ? result->Result : 0);
}

void DravonUIPanelLoadCustomContent::OnDeleteAnswer(i64 answer)
{
    m_deleteQuestionOpen = false;
    SetRootModal(true);
    if (answer != LoadCustomContentDelete::kAnswerYes || m_result == nullptr)
        return;
    DeleteContent(m_result);
}

void DravonUIPanelLoadCustomContent::DeleteContent(DravonCustomContentBase* content)
{
    using namespace LoadCustomContentDelete;
    DravonCustomContentManager* manager = GetCurrentCustomContentManager();
    UIElement* list = m_contentList.Get();
    // Only a record the manager still lists is deleted (and read at all).
    const u32 tag = manager != nullptr ? ListedTagOf(*manager, content) : 0;
    if (tag == 0 || list == nullptr)
        return;
    EnableButtons(false);
    // Never handed on once deleted: the first remaining button, if any,
    // becomes the result below.
    m_result = nullptr;
    const i32 deletedIndex = IndexAmong(*manager, tag, content);

    // Where each remaining button's record stands before the delete shifts
    // the manager's list (-1: not one of its records of this kind).
    DynarraySafe<SafePointer<UIElement>> remaining;
    Dynarray<i32> indexes;
    UIElement* deletedButton = nullptr;
    for (UIElement* button = list->GetFirstChild(); button != nullptr; button = button->GetNextSibling())
    {
        if (deletedButton == nullptr && ContentOf(button) == content)
        {
            deletedButton = button;
            continue;
        }
        remaining.Add(SafePointer<UIElement>(button));
        indexes.Add(IndexAmong(*manager, tag, ContentOf(button)));
    }

    manager->DeleteContent(*content);
    if (deletedButton != nullptr)
        deletedButton->Release();
    RelayoutContentList(m_contentList.Get());

    for (i32 i = 0; i < remaining.Size(); ++i)
    {
        UIElement* button = remaining[i].Get();
        if (button == nullptr || indexes[i] < 0)
            continue;
        const i32 now = indexes[i] > deletedIndex ? indexes[i] - 1 : indexes[i];
        button->SetUserValue(static_cast<u64>(reinterpret_cast<uintptr_t>(manager->GetContent(tag, now))));
    }
    SelectFirstButton();
}
