#pragma once
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "game/ui/panels/DravonUIVisitDialogue.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonVisitEntry;
struct UIEventInfo;

// The visitor at the door ("Visit", recipe "UI/VisitUI", no root element),
// opened by the visit whose visitor a dweller answered, with a
// DravonUIPanelVisitParams. It shows the visitor's portrait, name and the
// visit's title and description in the answering dweller's form, the items
// offered (preset "OFFER") or asked for ("DEMAND"), and one set of answer
// buttons, "BUTTONS_" + kind + suffix:
//   - a demand the shelter cannot pay: "CANTPAY" with the postpone suffix;
//   - a dweller asked for, a wound or a sniper (panel mode 3) answered by a
//     pregnant dweller: "CANTPAY", no suffix;
//   - otherwise "NORMAL" when the shelter can do what is asked, else
//     "CANTHELP", with the postpone suffix.
// The suffix is "POSTPONE" when the visit may be postponed and was not yet
// (or postpones without end). Each button closes the panel and gives the
// visit its answer; the back key does nothing: the player must answer.
// Closing tells the answering dweller to stop what it does.
//
// The visit, the visitor and the dweller are held weakly: one gone while the
// panel is open is left out of every answer; a missing dweller reads as a
// man with the default personal information.
//
// Main thread only.
class DravonUIPanelVisit : public DravonUIPanelController
{
public:
    static constexpr const char* kOfferPreset = "OFFER";
    static constexpr const char* kDemandPreset = "DEMAND";
    static constexpr const char* kPregnantTag = "Pregnant";
    static constexpr const char* kKindNormal = "NORMAL";
    static constexpr const char* kKindCantHelp = "CANTHELP";
    static constexpr const char* kKindCantPay = "CANTPAY";
    static constexpr const char* kSuffixPostpone = "POSTPONE";

    struct ButtonSetChoice
    {
        const char* Kind;
        const char* Suffix;
    };
    // The set for a visit of panel mode `mode` that the shelter can
    // (`canHelp`) or cannot satisfy, may (`postponable`) be postponed now,
    // answered by a pregnant dweller or not.
    static ButtonSetChoice ChooseButtonSet(i32 mode, bool canHelp, bool postponable, bool pregnant);
    // Whether `visit` offers to postpone now.
    static bool OffersPostpone(const DravonVisitEntry& visit);

    // The base Bind, the elements, the open sound; the back key does nothing.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Shows the visit of `params` (a DravonUIPanelVisitParams; anything
    // else, or none, shows nothing new and offers no answer).
    void Open(DravonUIPanelParams* params) override;
    // DRAVON_EVENT_STOPCURRENTACTION to the answering dweller while it
    // lives, then the base close.
    void Close(void* pointer) override;

    // Closes and gives the visit the answer (once per opening).
    void Answer(DravonUIVisitDialogue::Answer answer);

    const DravonUIVisitDialogue& GetDialogue() const { return m_dialogue; }
    DravonVisitEntry* GetVisit() const;
    DravonGameEntity* GetVisitor() const { return m_visitor.Get(); }
    DravonGameEntity* GetDweller() const { return m_dweller.Get(); }

private:
    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    void ShowVisit(DravonVisitEntry& visit);

    DravonUIVisitDialogue m_dialogue;
    SafePointer<DravonVisitEntry> m_visit;
    SafePointer<DravonGameEntity> m_visitor;
    SafePointer<DravonGameEntity> m_dweller;
    // Set by the first answer of an opening: a second press before the
    // panel has gone must not answer (and pay) twice.
    bool m_answered = false;
};
