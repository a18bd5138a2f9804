/*
 * Pages through a list of diary events, one full picture page at a time. Open copies the events'
 * GUIDs and sets a countdown; Advance, reached from Open, from a pointer release and from the pad
 * in Update, takes the countdown to the next event the diary still finds, fills the page from it,
 * and closes the panel when the countdown runs out.
 */
#include "game/ui/panels/DravonUIPanelMajorEvent.h"

#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <cstring>

namespace DravonUIPanelMajorEventLocal
{
// Keeps an element only when the type test accepts it: the static_casts in Advance and ShowText
// rest on this test. Otherwise null, and that part of the page is skipped.
UIElement* KeepIf(UIElement* root, const char* name, bool (UIElement::*is)() const)
{
    UIElement* found = root->FindElementByName(name);
    return found != nullptr && (found->*is)() ? found : nullptr;
}

void ShowText(UIElement* element, const Dynarray<unichar>& text)
{
    if (element == nullptr)
        return;
    // Empty text is written too, so that the words of the event shown before do not stay.
    static_cast<UITextBase*>(element)->SetTextUnicharPtr(!text.IsEmpty() ? text.Data : u"");
}
} // namespace DravonUIPanelMajorEventLocal

void DravonUIPanelMajorEvent::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace DravonUIPanelMajorEventLocal;
    DravonUIPanelController::Bind(screen, root);
    if (root == nullptr)
        return;
    m_picture = KeepIf(root, kPictureName, &UIElement::IsUIPicture);
    m_title = KeepIf(root, kTitleName, &UIElement::IsUITextBase);
    m_description = KeepIf(root, kDescriptionName, &UIElement::IsUITextBase);
    root->AddEventCallbackToSelf(this, &DravonUIPanelMajorEvent::OnPageReleased, UIEVENT_MOUSEUP, 0, false);
}

void DravonUIPanelMajorEvent::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    m_entries.Clear();
    if (params != nullptr && std::strcmp(params->GetClassName(), "DravonUIPanelMajorEventInfoParams") == 0)
    {
        const auto* info = static_cast<const DravonUIPanelMajorEventInfoParams*>(params);
        if (info->m_entries != nullptr)
            for (const DravonDiaryEntry* entry : *info->m_entries)
                if (entry != nullptr)
                    m_entries.Add(entry->m_eventGUID);
    }
    // Advance decrements before it indexes: three entries are shown as 2, 1, 0. With an empty list
    // the panel closes within Open.
    m_remaining = m_entries.Size();
    Advance();
}

void DravonUIPanelMajorEvent::Update()
{
    if (GetDravonGameDelegate().GetDelegateInput().TakePadButtonPress(kPadA, DravonDelegateInput::kAnyPad))
        Advance();
    DravonUIPanelController::Update();
}

void DravonUIPanelMajorEvent::Advance()
{
    using namespace DravonUIPanelMajorEventLocal;
    const DravonDiary& diary = GetDravonDiary();
    while (m_remaining > 0)
    {
        // Counted down before the lookup, so an event that is not found is used up as well and the
        // loop ends.
        --m_remaining;
        const DravonDiaryEntry* entry = diary.FindEntryByEventGUID(m_entries[m_remaining]);
        if (entry == nullptr)
            continue;
        if (UIElement* picture = m_picture.Get())
        {
            auto* shown = static_cast<UIPicture*>(picture);
            shown->SetTexture(entry->GetBigPictureTextureName().c_str());
            shown->SetTextureTileVec(entry->GetBigPictureTileData());
        }
        Dynarray<unichar> title;
        entry->WriteBigPictureTitle(title);
        ShowText(m_title.Get(), title);
        Dynarray<unichar> description;
        entry->WriteBigPictureText(description);
        ShowText(m_description.Get(), description);
        return;
    }
    Close(nullptr);
}

void DravonUIPanelMajorEvent::OnPageReleased(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    // A target that is gone or of another class casts to null, and the release is ignored.
    if (auto* panel = dynamic_cast<DravonUIPanelMajorEvent*>(target))
        panel->Advance();
}
