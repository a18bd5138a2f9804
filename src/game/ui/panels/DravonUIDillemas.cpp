/*
 * Runs a dilemma from its opening to its report. Bind looks the widgets up once and hooks the
 * buttons; Open either queues the new dilemma or resets the choice and fills the group for answers
 * or for a plain continue; Close hands the choice to the dilemmas configuration, then brings up
 * the next queued dilemma or shuts the panel. The dilemma pointer and the choice tie these
 * together: Open sets both, and Close reports only while the pointer is set.
 */
#include "game/ui/panels/DravonUIDillemas.h"

#include "core/log/GameConsole.h"
#include "game/story/DravoDilemmAnswer.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIDilemmaElements.h"
#include "game/ui/panels/DravonUIDillemasParams.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"

namespace DravonUIDillemasLocal
{
// The gamepad action (A) whose button closes the panel.
constexpr u32 kConfirmAction = 0;

// A group the panel cannot do without, logged when missing; its title and
// description too.
UIElement* FindRequiredGroup(UIElement* root, const char* name)
{
    // Only a missing group gives null. A group lacking its title or description is logged and
    // still returned, and ShowGroupTexts later skips the absent text.
    UIElement* group = root->FindElementByName(name);
    if (group == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "DillemaUI: '%s' element not found!", name);
        return nullptr;
    }
    for (const char* text : {DravonUIDillemas::kTitleName, DravonUIDillemas::kDescriptionName})
    {
        if (DravonUIDilemmaElements::FindText(group, text) == nullptr)
            GameConsole::PrintErrorMessage(kChannelGeneral, "DillemaUI: '%s' has no text '%s'!", name, text);
    }
    return group;
}

void ShowGroupTexts(UIElement* group, const DravonUIDillemasParams* params)
{
    if (group == nullptr || params == nullptr)
        return;
    // The description widget takes m_continueText, in the answers group as well as in the continue
    // group.
    DravonUIDilemmaElements::ShowLocalized(
        DravonUIDilemmaElements::FindText(group, DravonUIDillemas::kTitleName), params->m_title);
    DravonUIDilemmaElements::ShowLocalized(
        DravonUIDilemmaElements::FindText(group, DravonUIDillemas::kDescriptionName), params->m_continueText);
}

void SetShown(UIElement* element, bool shown)
{
    if (element != nullptr)
        element->SetVisible(shown, true, true);
}
} // namespace DravonUIDillemasLocal

void DravonUIDillemas::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace DravonUIDilemmaElements;
    using namespace DravonUIDillemasLocal;
    DravonUIPanelController::Bind(screen, root);
    // Set after the base Bind, and again in Open, so that no back callback is left on the panel.
    SetBackCallback(nullptr);
    if (root == nullptr)
        return;
    m_description = FindText(root, kDescriptionName);
    ResetFormSelectors(m_description.Get());
    m_title = FindText(root, kTitleName);
    // Each group has its own title and description, which are looked up inside it when shown; the
    // two found from the root above are just the first of those names.
    m_continueGroup = FindRequiredGroup(root, kContinueGroupName);
    m_answersGroup = FindRequiredGroup(root, kAnswersGroupName);
    m_answerA = FindButton(root, kAnswerAName);
    m_answerB = FindButton(root, kAnswerBName);
    m_continue1 = root->FindElementByName(kContinue1Name);
    m_continue2 = root->FindElementByName(kContinue2Name);
    // The picture names repeat, so each search starts at its own group or button. A missing parent
    // gives a null picture, which is skipped when filled.
    m_continuePicture = FindPicture(m_continueGroup.Get(), kPictureName);
    m_answerAPicture = FindPicture(m_answerA.Get(), kPictureName);
    m_answerAPictureBW = FindPicture(m_answerA.Get(), kPictureBlackWhiteName);
    m_answerBPicture = FindPicture(m_answerB.Get(), kPictureName);
    m_answerBPictureBW = FindPicture(m_answerB.Get(), kPictureBlackWhiteName);
    if (m_continue2.Get() == nullptr)
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "DillemaUI: '%s' element not found! A chosen answer closes at once",
                                       kContinue2Name);

    for (i32 answer : {kChoiceA, kChoiceB})
    {
        UIElement* button = AnswerButton(answer);
        if (button == nullptr)
            continue;
        // The answer's number travels with the callback, so one handler serves both buttons.
        const u64 data = static_cast<u64>(answer);
        button->AddEventCallback(this, &DravonUIDillemas::OnAnswerClicked, UIEVENT_ACTION, data);
        button->AddEventCallback(this, &DravonUIDillemas::OnAnswerHighlighted, UIEVENT_ONHIGHLIGHT, data);
        button->AddEventCallback(this, &DravonUIDillemas::OnAnswerUnhighlighted, UIEVENT_ONUNHIGHLIGHT, data);
    }
    // Both continue buttons share one handler, since Close works out from the current choice what
    // to report.
    for (UIElement* button : {m_continue1.Get(), m_continue2.Get()})
    {
        if (button != nullptr)
            button->AddEventCallback(this, &DravonUIDillemas::OnContinueClicked, UIEVENT_ACTION, 0);
    }
}

void DravonUIDillemas::Open(DravonUIPanelParams* params)
{
    using namespace DravonUIDilemmaElements;
    // Must stay first: a queued opening leaves the panel, its choice and its texts exactly as the
    // player sees them.
    if (WaitsItsTurn(params, m_dilemma, m_waiting))
        return;
    SetBackCallback(nullptr);
    HoldInput(GetRootElement());
    DravonUIPanelController::Open(params);
    StartAmbience();
    // Earlier registrations go before ShowAnswers or ShowContinue ties the confirm action to the
    // close button of the group in use.
    ClearNavigationButtons();

    const auto* dilemma = dynamic_cast<const DravonUIDillemasParams*>(params);
    if (dilemma == nullptr)
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "DillemaUI: opened without dilemma parameters: nothing to answer");
    else if (dilemma->m_continueAnswer == nullptr)
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "DillemaUI: the dilemma %s has no continue answer: its picture stays empty",
            dilemma->m_title.c_str());
    // Only the entry pointer is kept, as the parameters may be gone after this call. When it is
    // null, Close has nothing to report.
    m_dilemma = dilemma != nullptr ? dilemma->m_dilemma : nullptr;

    // Every dilemma starts unanswered: a choice left from the panel's last
    // dilemma would close this one with an answer the player never gave.
    m_choice = kChoiceNone;
    Select(m_answerA.Get(), false);
    Select(m_answerB.Get(), false);

    // One answer text is enough: with text for A and none for B the answers group appears, and
    // ShowAnswerButton below hides B.
    const bool withAnswers =
        dilemma != nullptr && (!dilemma->m_answerAText.IsEmpty() || !dilemma->m_answerBText.IsEmpty());
    if (withAnswers)
        ShowAnswers(dilemma);
    else
        ShowContinue(dilemma);
    ShowAnswerPictures(dilemma);

    // Stands in for both keys when there are no parameters, and has to outlive the array that
    // points at it.
    const NameString none;
    // Indexed by the answer's number, so the order must match kChoiceA = 0 and kChoiceB = 1.
    const NameString* keys[] = {dilemma != nullptr ? &dilemma->m_answerAText : &none,
                                dilemma != nullptr ? &dilemma->m_answerBText : &none};
    for (i32 answer : {kChoiceA, kChoiceB})
    {
        UIElement* button = AnswerButton(answer);
        if (button == nullptr)
            continue;
        button->ApplyRecipePreset(kEnabledPreset, true, 0.0f, UIACTIONFLAG_SYSTEMTIME, 0, true, true);
        // Comes after the groups are switched, so each button's own visibility is the last one
        // set.
        ShowAnswerButton(button, *keys[answer]);
    }
    // The card shows whoever is focused as the dilemma comes up.
    FillFocusedDwellerCard(GetRootElement());
}

void DravonUIDillemas::ShowAnswers(const DravonUIDillemasParams* params)
{
    using namespace DravonUIDillemasLocal;
    SetShown(m_continueGroup.Get(), false);
    SetShown(m_answersGroup.Get(), true);
    if (UIElement* close = m_continue2.Get())
    {
        // Disabled because every opening starts without a choice; the confirm action is registered
        // on it all the same.
        close->SetEnable(false);
        RegisterNavigationButton(kConfirmAction, close);
    }
    ShowGroupTexts(m_answersGroup.Get(), params);
}

// Also reached with null parameters: the group and its enabled button still appear, so the panel
// can be closed, while texts and picture stay as they were.
void DravonUIDillemas::ShowContinue(const DravonUIDillemasParams* params)
{
    using namespace DravonUIDillemasLocal;
    m_choice = kChoiceNone;
    SetShown(m_continueGroup.Get(), true);
    SetShown(m_answersGroup.Get(), false);
    if (UIElement* close = m_continue1.Get())
    {
        RegisterNavigationButton(kConfirmAction, close);
        close->SetEnable(true);
    }
    ShowGroupTexts(m_continueGroup.Get(), params);
    if (params != nullptr && params->m_continueAnswer != nullptr)
        DravonUIDilemmaElements::ShowAnswerPicture(m_continuePicture.Get(),
                                                   params->m_continueAnswer->m_colorTextureName,
                                                   params->m_continueAnswer->m_colorTextureTileData);
}

void DravonUIDillemas::ShowAnswerPictures(const DravonUIDillemasParams* params)
{
    if (params == nullptr)
        return;
    struct AnswerPictures
    {
        const DravoDilemmAnswer* answer;
        UIElement* colour;
        UIElement* blackWhite;
    };
    const AnswerPictures answers[] = {{params->m_answerA, m_answerAPicture.Get(), m_answerAPictureBW.Get()},
                                      {params->m_answerB, m_answerBPicture.Get(), m_answerBPictureBW.Get()}};
    for (const AnswerPictures& shown : answers)
    {
        // Colour and black-and-white textures are taken as a pair: if either name is empty, both
        // pictures keep what they showed before.
        const DravoDilemmAnswer* answer = shown.answer;
        if (answer == nullptr || answer->m_colorTextureName.IsEmpty() ||
            answer->m_blackWhiteTextureName.IsEmpty())
            continue;
        DravonUIDilemmaElements::ShowAnswerPicture(shown.colour, answer->m_colorTextureName,
                                                   answer->m_colorTextureTileData);
        DravonUIDilemmaElements::ShowAnswerPicture(shown.blackWhite, answer->m_blackWhiteTextureName,
                                                   answer->m_blackWhiteTextureTileData);
    }
}

void DravonUIDillemas::Close(void* pointer)
{
    // Reported once: the dilemma is answered and forgotten here.
    if (const DravoDilemmEntry* dilemma = m_dilemma)
    {
        // Cleared before the configuration is told, so a Close reached again from within that call
        // would find nothing to report.
        m_dilemma = nullptr;
        DravonDilemmasConfig& config = GetDravonDilemmasConfig();
        if (m_choice == kChoiceA)
            config.ChooseAnswerA(dilemma);
        else if (m_choice == kChoiceB)
            config.ChooseAnswerB(dilemma);
        else
            config.ChooseContinue(dilemma);
    }
    // When another dilemma comes up the panel stays open: input remains held, the ambience is not
    // stopped, and neither the base Close nor `pointer` is used.
    if (DravonUIDilemmaElements::OpenNextWaiting(*this, m_waiting))
        return;
    DravonUIDilemmaElements::ReleaseInput(GetRootElement(), GetPanelScreen());
    DravonUIPanelController::Close(pointer);
    DravonUIDilemmaElements::StopAmbience();
}

void DravonUIDillemas::OnContinueClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    // The callback is static and gets its panel as the target; a null target or one of another
    // class is ignored.
    if (auto* panel = dynamic_cast<DravonUIDillemas*>(target))
        panel->Close(nullptr);
}
