/*
 * Runs one visit at the door, from the opener's parameters to a single answer. Open stores weak
 * pointers to the visit, the visitor and the dweller, and ShowVisit fills the dialogue from them
 * and picks the buttons. A press comes back through OnButton to Answer, which closes the panel
 * first and then calls the matching operation on the visit. Bind has to come before Open, since
 * the dialogue finds its elements there.
 */
#include "game/ui/panels/DravonUIPanelVisit.h"

#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/ui/panels/DravonUIPanelVisitParams.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"

DravonUIPanelVisit::ButtonSetChoice DravonUIPanelVisit::ChooseButtonSet(i32 mode, bool canHelp,
                                                                        bool postponable, bool pregnant)
{
    const char* suffix = postponable ? kSuffixPostpone : "";
    if (mode == DravonVisitEntry::kPanelDemand && !canHelp)
        return {kKindCantPay, suffix};
    // This outranks `canHelp` and drops the suffix: a pregnant dweller gets "CANTPAY" even when
    // the shelter could help and the visit could be postponed.
    if (pregnant && mode == DravonVisitEntry::kPanelDemandCharacter)
        return {kKindCantPay, ""};
    return {canHelp ? kKindNormal : kKindCantHelp, suffix};
}

bool DravonUIPanelVisit::OffersPostpone(const DravonVisitEntry& visit)
{
    // A visit already postponed once offers it again only with m_neverendingPostpone;
    // m_canBePostponed is needed in either case.
    return visit.m_canBePostponed && (visit.m_neverendingPostpone || !visit.m_postponed);
}

DravonVisitEntry* DravonUIPanelVisit::GetVisit() const
{
    return m_visit.Get();
}

void DravonUIPanelVisit::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    m_dialogue.Bind(root);
    m_visit = nullptr;
    SetOpenSound(DravonUIVisitDialogue::kOpenSound);
    SetBackCallback(nullptr);
}

void DravonUIPanelVisit::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    // The panel is reused, so each opening has to allow one answer again.
    m_answered = false;
    const auto* visitParams = dynamic_cast<const DravonUIPanelVisitParams*>(params);
    // Parameters of another type, or none, reset all three pointers, so nothing of an earlier
    // visit can be answered.
    m_visit = visitParams != nullptr ? visitParams->m_visit : nullptr;
    m_visitor = visitParams != nullptr ? visitParams->m_visitor : nullptr;
    m_dweller = visitParams != nullptr ? visitParams->m_dweller : nullptr;
    // Cleared even when no visit follows, or the buttons of the last opening would remain.
    m_dialogue.ClearButtonSet(*this);
    if (DravonVisitEntry* visit = m_visit.Get())
        ShowVisit(*visit);
}

void DravonUIPanelVisit::ShowVisit(DravonVisitEntry& visit)
{
    DravonGameEntity* dweller = m_dweller.Get();
    // Keeps its default values when the dweller is gone.
    DravonPersonalInfo dwellerInfo;
    if (m_dialogue.GetDescription() != nullptr)
    {
        DravonUIVisitDialogue::AskPersonalInfo(dweller, dwellerInfo);
        m_dialogue.ShowDescription(visit.GetDescription(), dwellerInfo.m_isMale);
    }
    DravonPersonalInfo visitorInfo;
    DravonUIVisitDialogue::AskPersonalInfo(m_visitor.Get(), visitorInfo);
    m_dialogue.ShowPortrait(visit.m_portraitTextureName, visit.m_portraitTextureTileData, visitorInfo);
    DravonUIVisitDialogue::SetTitleAndName(visit.GetTitle(), visitorInfo);

    const i32 mode = visit.GetPanelMode();
    UIElement* root = GetRootElement();
    // Cleared for every mode, because modes without items would otherwise keep the line of an
    // earlier visit.
    m_dialogue.ClearItemsLine();
    if (mode == DravonVisitEntry::kPanelOffer || mode == DravonVisitEntry::kPanelDemand)
    {
        DynarraySafe<DravonSimpleItemListEntry> items;
        visit.GetPanelItems(items);
        m_dialogue.FillItemsLine(items);
        if (root != nullptr)
            root->ApplyRecipePreset(mode == DravonVisitEntry::kPanelOffer ? kOfferPreset : kDemandPreset,
                                    true, 0.0f, 0, 0, true, true);
    }
    else if (root != nullptr)
    {
        // No preset is named, and the flag asks for a reset instead, so the look of an earlier
        // offer or demand does not stay.
        root->ApplyRecipePreset(nullptr, true, 0.0f, UIACTIONFLAG_RESETIFNOPRESET, 0, true, true);
    }

    const ButtonSetChoice choice = ChooseButtonSet(mode, visit.CanHelp(), OffersPostpone(visit),
                                                   dweller != nullptr && dweller->HasTag(kPregnantTag));
    m_dialogue.ShowButtonSet(*this, choice.Kind, choice.Suffix, &DravonUIPanelVisit::OnButton);
}

void DravonUIPanelVisit::Close(void* pointer)
{
    // The dweller is told before the base close; one that no longer exists is skipped.
    if (DravonGameEntity* dweller = m_dweller.Get())
        dweller->SendGameEvent(DRAVON_EVENT_STOPCURRENTACTION, nullptr, false);
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelVisit::Answer(DravonUIVisitDialogue::Answer answer)
{
    if (m_answered)
        return;
    // Set before Close, so that a press arriving during the close is already turned away.
    m_answered = true;
    // The visit is read before the close: the close may end what holds it.
    SafePointer<DravonVisitEntry> visit = m_visit;
    Close(nullptr);
    // Looked up again after the close: if that ended the visit, the answer is dropped.
    DravonVisitEntry* entry = visit.Get();
    if (entry == nullptr)
        return;
    switch (answer)
    {
    case DravonUIVisitDialogue::kAnswerOk:
        entry->OnAccept();
        break;
    case DravonUIVisitDialogue::kAnswerExit:
        entry->OnRefuse();
        break;
    case DravonUIVisitDialogue::kAnswerWait:
        entry->OnWait();
        break;
    case DravonUIVisitDialogue::kAnswerCantHelp:
        entry->OnCannotHelp();
        break;
    case DravonUIVisitDialogue::kAnswerPostpone:
        entry->OnPostpone();
        break;
    default:
        break;
    }
}

void DravonUIPanelVisit::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelVisit*>(target);
    // The range is checked before the cast, so a value outside the enumeration never reaches
    // Answer.
    if (panel != nullptr && info != nullptr && info->userData < DravonUIVisitDialogue::kAnswerCount)
        panel->Answer(static_cast<DravonUIVisitDialogue::Answer>(info->userData));
}
