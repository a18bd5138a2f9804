#pragma once
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "game/ui/panels/DravonUIVisitDialogue.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonNPCSpeechQuest;
class DravonNPCSpeechWindowData;
struct UIEventInfo;

// The quest window of a non-player character ("NPCSpeechWindow", recipe
// "UI/VisitUI", no root element), opened by the delegate's NPC-speech hook
// with the DravonUIPanelNPCSpeechWindowParams the NPC's quest filled: the
// NPC's portrait and name, the quest's title and description in the
// dweller's form, the items asked for (preset "DEMAND"; "ITEMS" hidden when
// the quest asks for nothing) and one button set:
//   "CANTPAY2" when the demands cannot be paid, else "PAY2_OR_NOT" when the
//   quest allows a decline, else "PAY3" when it only takes a yes, else
//   "PAY2".
// Every button first tags the NPC "AlreadySpoken" and closes the window;
// OK then marks the quest completed, logs its yes event in the diary ("[ERROR]
// NULL GROUP FOR EVENT %s" for an event without a group) and pays; EXIT
// declines; WAIT and CANTHELP postpone. The back key does nothing.
//
// The NPC, the dweller and the quest are held weakly; the window data
// belongs to the quest's configuration and is used only while the quest
// that gave it lives (a window opened without a quest uses it as given).
// A missing dweller reads as a man with the default personal information.
//
// Main thread only.
class DravonUIPanelNPCSpeechWindow : public DravonUIPanelController
{
public:
    static constexpr const char* kItemsElement = "ITEMS";
    static constexpr const char* kDemandPreset = "DEMAND";
    static constexpr const char* kSpokenTag = "AlreadySpoken";
    static constexpr const char* kKindCantPay = "CANTPAY2";
    static constexpr const char* kKindPayOrNot = "PAY2_OR_NOT";
    static constexpr const char* kKindOnlyYes = "PAY3";
    static constexpr const char* kKindPay = "PAY2";

    // The set for a request that can (`canPay`) or cannot be paid, of a
    // quest that allows a decline or takes only a yes.
    static const char* ChooseButtonSet(bool canPay, bool allowDecline, bool onlyYes);

    // The base Bind, the elements, the open sound; the back key does nothing.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Shows the request of `params` (a DravonUIPanelNPCSpeechWindowParams;
    // without one, or without window data, nothing new and no answer).
    void Open(DravonUIPanelParams* params) override;

    // Tags, closes and gives the answer (once per opening).
    void Answer(DravonUIVisitDialogue::Answer answer);

    const DravonUIVisitDialogue& GetDialogue() const { return m_dialogue; }
    DravonGameEntity* GetNPC() const { return m_npc.Get(); }
    DravonGameEntity* GetDweller() const { return m_dweller.Get(); }
    DravonNPCSpeechQuest* GetQuest() const;
    // The window data while it may be used; null otherwise.
    DravonNPCSpeechWindowData* GetWindowData() const;

private:
    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    void ShowRequest(DravonNPCSpeechWindowData& data);
    // The yes answer's quest part: completed, and its event in the diary.
    void CompleteQuest();

    DravonUIVisitDialogue m_dialogue;
    SafePointer<DravonGameEntity> m_npc;
    SafePointer<DravonGameEntity> m_dweller;
    SafePointer<DravonNPCSpeechQuest> m_quest;
    DravonNPCSpeechWindowData* m_windowData = nullptr;
    bool m_questGiven = false;
    bool m_answered = false;
};
