/*
 * Stateless helpers for the dilemma panels: looking widgets up by kind, filling them, and
 * switching ambience and modal input on and off. The queue of waiting dilemmas belongs to the
 * calling panel and is passed in: WaitsItsTurn appends to it when an opening has to be put off,
 * and OpenNextWaiting takes from its front when the panel closes. Most widget helpers accept null,
 * so a recipe lacking an element just leaves that part unfilled.
 */
#include "game/ui/panels/DravonUIDilemmaElements.h"

#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/panels/DravonUIDillemasParams.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "ui/UIElement.h"
#include "ui/UIScreen.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

namespace DravonUIDilemmaElementsLocal
{
// Presses outside the panel are kept out while it is open.
constexpr u32 kModalKeepOut = 2;
constexpr u32 kModalNone = 0;

// Only the one element the name lookup returns is tested: if it is of the wrong kind the result is
// null, even when another element of that name would fit.
UIElement* FindOfKind(UIElement* parent, const char* name, bool (UIElement::*isKind)() const)
{
    UIElement* found = parent != nullptr ? parent->FindElementByName(name) : nullptr;
    return found != nullptr && (found->*isKind)() ? found : nullptr;
}
} // namespace DravonUIDilemmaElementsLocal

namespace DravonUIDilemmaElements
{
UIElement* FindText(UIElement* parent, const char* name)
{
    return DravonUIDilemmaElementsLocal::FindOfKind(parent, name, &UIElement::IsUITextBase);
}

UIElement* FindButton(UIElement* parent, const char* name)
{
    return DravonUIDilemmaElementsLocal::FindOfKind(parent, name, &UIElement::IsUIButton);
}

UIElement* FindPicture(UIElement* parent, const char* name)
{
    return DravonUIDilemmaElementsLocal::FindOfKind(parent, name, &UIElement::IsUIPicture);
}

void ShowLocalized(UIElement* text, const NameString& key)
{
    // The kind check has to come before the static_cast below, which does no checking itself.
    if (text == nullptr || key.IsEmpty() || !text->IsUITextBase())
        return;
    static_cast<UITextBase*>(text)->SetLocalizedText(key.c_str());
}

void ResetFormSelectors(UIElement* text)
{
    if (text == nullptr || !text->IsUITextBase())
        return;
    auto* shown = static_cast<UITextBase*>(text);
    shown->SetTextFormPrimary(0);
    shown->SetTextFormSecondary(0);
}

void ShowAnswerButton(UIElement* button, const NameString& key)
{
    if (button == nullptr)
        return;
    // The key alone decides. Without one the button is hidden and disabled, and its old text stays
    // on it unseen.
    const bool offered = !key.IsEmpty();
    if (offered)
        ShowLocalized(FindText(button, kAnswerTextName), key);
    button->SetVisible(offered, true, true);
    button->SetEnable(offered);
}

void ShowAnswerPicture(UIElement* picture, const NameString& texture, const Vector& tile)
{
    if (picture == nullptr || texture.IsEmpty() || !picture->IsUIPicture())
        return;
    auto* shown = static_cast<UIPicture*>(picture);
    shown->SetTexture(texture.c_str());
    shown->SetTextureTileVec(tile);
}

void FillFocusedDwellerCard(UIElement* root)
{
    UIElement* card = root != nullptr ? root->FindElementByName(kCharacterSlotName) : nullptr;
    DravonGameEntity* dweller = GetDravonGameDelegate().GetFocusData().GetFocusedDweller();
    if (card != nullptr && dweller != nullptr)
        GetDravonDilemmasConfig().FillCharacterCard(dweller, card);
}

void StartAmbience()
{
    GetDravonSoundGroupPlayer().PlayGroupSound(NameString(kAmbientGroup), NameString());
}

void StopAmbience()
{
    GetDravonSoundGroupPlayer().StopGroupEntry(NameString(kAmbientGroup));
}

bool WaitsItsTurn(const DravonUIPanelParams* params, const DravoDilemmEntry* asked,
                  Dynarray<const DravoDilemmEntry*>& waiting)
{
    // Parameters of another kind, or without a dilemma, are never queued: the result is false and
    // the opening goes ahead.
    const auto* dilemma = dynamic_cast<const DravonUIDillemasParams*>(params);
    if (dilemma == nullptr || dilemma->m_dilemma == nullptr ||
        !GetDravonDilemmasConfig().IsDilemmaOpen(asked))
        return false;
    waiting.Add(dilemma->m_dilemma);
    return true;
}

bool OpenNextWaiting(DravonUIPanelController& panel, Dynarray<const DravoDilemmEntry*>& waiting)
{
    DravonDilemmasConfig& config = GetDravonDilemmasConfig();
    // With A already closed, B open and C behind them, A is taken out and passed to
    // ChooseContinue, B is taken out and opened, and C stays for the next call.
    while (!waiting.IsEmpty())
    {
        const DravoDilemmEntry* next = waiting[0];
        // Taken out before the panel opens, because that Open may itself work on this same list.
        waiting.RemoveAt(0);
        if (config.IsDilemmaOpen(next))
        {
            // These parameters live only until Open returns, so the panel must not keep a pointer
            // to them.
            DravonUIDillemasParams asked;
            asked.FillFrom(*next);
            panel.Open(&asked);
            return true;
        }
        // Not open, or gone from the run's list: the configuration lets a
        // gone one go without an answer, so the night's end stops waiting.
        config.ChooseContinue(next);
    }
    return false;
}

void HoldInput(UIElement* root)
{
    if (root != nullptr)
        root->SetModal(DravonUIDilemmaElementsLocal::kModalKeepOut);
}

// Undoes HoldInput and also drops the pressed element, so a press begun while the panel was up is
// not carried on after it.
void ReleaseInput(UIElement* root, UIScreen* screen)
{
    if (root != nullptr)
        root->SetModal(DravonUIDilemmaElementsLocal::kModalNone);
    if (screen != nullptr)
        screen->ClearPressedElement();
}
} // namespace DravonUIDilemmaElements
