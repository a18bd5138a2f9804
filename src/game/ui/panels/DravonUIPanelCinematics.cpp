#include "game/ui/panels/DravonUIPanelCinematics.h"

#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUICinematicsVideo.h"
#include "game/ui/panels/DravonUIVideoPanelParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

namespace
{
constexpr u32 kCinematicsMouseMode = 1;

DravonDelegateInput& CinematicsInput()
{
    return GetDravonGameDelegate().GetDelegateInput();
}

Time CinematicsNow()
{
    return GetGame().GetGameTimer().GetGameTime();
}

// Hidden at once: a blend-and-hide that takes no time.
void CinematicsHideNow(UIElement* element)
{
    if (element != nullptr)
        element->BlendOutAndHide(0.0f);
}
} // namespace

DravonUIPanelCinematics::DravonUIPanelCinematics()
{
    SetOpenSound("");
    SetCloseSound("");
    SetBackCallback(&DravonUIPanelCinematics::OnBackKey);
}

DravonUIPanelCinematics::~DravonUIPanelCinematics() = default;

DravonUICinematicsVideo& DravonUIPanelCinematics::Video() const
{
    return m_video != nullptr ? *m_video : GetEngineCinematicsVideo();
}

void DravonUIPanelCinematics::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    m_videoParent.Release();
    m_textParent.Release();
    m_text.Release();
    m_steps.Clear();
    if (root != nullptr)
    {
        m_videoParent = root->FindElementByName(kVideoParentName);
        m_textParent = root->FindElementByName(kTextParentName);
        CinematicsHideNow(m_videoParent.Get());
        CinematicsHideNow(m_textParent.Get());
        if (UIElement* parent = m_textParent.Get())
        {
            UIElement* text = parent->FindElementByName(kTextName);
            if (text != nullptr && text->IsUITextBase())
                m_text = static_cast<UITextBase*>(text);
        }
    }
    SetOpenSound("");
    SetCloseSound("");
    SetBackCallback(&DravonUIPanelCinematics::OnBackKey);
}

void DravonUIPanelCinematics::Open(DravonUIPanelParams* params)
{
    const auto* video = dynamic_cast<const DravonUIVideoPanelParams*>(params);
    m_skipable = video != nullptr && video->m_skipable;
    const DynarraySafe<DravonIntroSequenceEntry>* steps = video != nullptr && video->m_videos != nullptr
                                                              ? video->m_videos
                                                              : &GetDravonMainParams().m_introSequence;
    // A copy: the opener's list (a trigger's, the main parameters') may be
    // reloaded while the steps play.
    m_steps.Clear();
    for (const DravonIntroSequenceEntry& step : *steps)
        m_steps.Add(step);

    DravonUIPanelController::Open(params);
    m_nextStep = 0;
    m_currentKind = kNoStep;
    m_hasStepStart = false;
    if (DravonUIScreenWithPanels* overlay = GetDravonGameDelegate().GetGameOverlayScreen())
    {
        overlay->SetColor(0.0f, 0.0f, 0.0f, 1.0f);
        overlay->SetBlocksSceneRendering(true);
    }
}

void DravonUIPanelCinematics::Update()
{
    SafePointer<DravonUIPanelController> self(this);
    if (m_skipable)
        CheckSkipButtons();
    if (!IsCurrentStepHolding())
    {
        if (m_nextStep < m_steps.Size())
        {
            const i32 index = m_nextStep++;
            StartStep(m_steps[index]);
        }
        else
        {
            Close(nullptr);
        }
    }
    if (self)
        DravonUIPanelController::Update();
}

void DravonUIPanelCinematics::CheckSkipButtons()
{
    DravonDelegateInput& input = CinematicsInput();
    if (input.IsMouseButtonPressedForTheFirstTime(kMouseButtonLeft) ||
        input.IsMouseButtonPressedForTheFirstTime(kMouseButtonRight))
        SkipCurrentStep();
    const u32 skipButton = GetGamepadActionButton(kSkipAction);
    if (skipButton == 0)
        return;
    for (i32 pad = 0; pad < kSkipPadCount; ++pad)
    {
        if (input.IsPadButtonPressedForTheFirstTime(skipButton, pad))
        {
            // The skip consumes the button on every pad: once a frame.
            SkipCurrentStep();
            return;
        }
    }
}

bool DravonUIPanelCinematics::IsCurrentStepHolding()
{
    switch (m_currentKind)
    {
    case static_cast<i32>(DravonIntroSequenceEntry::kTypeVideo):
        return Video().IsPlaying();
    case static_cast<i32>(DravonIntroSequenceEntry::kTypeUIText):
    case static_cast<i32>(DravonIntroSequenceEntry::kTypeCooldown):
    {
        if (!m_hasStepStart)
            return false;
        const DravonMainParams& params = GetDravonMainParams();
        const float elapsed = Time::ToSeconds(CinematicsNow() - m_stepStart);
        // A text card holds while less than its time has passed, a pause
        // until more than its time has.
        const bool holding = m_currentKind == static_cast<i32>(DravonIntroSequenceEntry::kTypeUIText)
                                 ? elapsed < params.m_introMessageDuration
                                 : elapsed <= params.m_introMessageCooldown;
        if (!holding)
            m_hasStepStart = false;
        return holding;
    }
    default:
        return false;
    }
}

void DravonUIPanelCinematics::StartStep(const DravonIntroSequenceEntry& step)
{
    if (!step.PlaysOnThisPlatform())
    {
        // Nothing starts, so nothing can hold the list.
        m_currentKind = kNoStep;
        return;
    }
    m_currentKind = static_cast<i32>(step.m_type);
    switch (step.m_type)
    {
    case DravonIntroSequenceEntry::kTypeVideo:
        CinematicsInput().EnableHardwareCursor(false, true);
        Video().Play(step.m_data.c_str(), kVideoFolder, true, false, kVideoVolume);
        break;
    case DravonIntroSequenceEntry::kTypeUIText:
        StartTextCard(step);
        break;
    case DravonIntroSequenceEntry::kTypeCooldown:
        m_stepStart = CinematicsNow();
        m_hasStepStart = true;
        break;
    default:
        m_currentKind = kNoStep;
        break;
    }
}

void DravonUIPanelCinematics::StartTextCard(const DravonIntroSequenceEntry& step)
{
    m_stepStart = CinematicsNow();
    m_hasStepStart = true;
    if (UITextBase* text = m_text.Get())
        text->SetLocalizedText(step.m_data.c_str());
    CinematicsHideNow(m_videoParent.Get());
    if (UIElement* parent = m_textParent.Get())
    {
        parent->SetColor(0.0f, 0.0f, 0.0f, 0.0f);
        parent->ShowAndBlendIn(kTextBlendSeconds);
        parent->Wait(GetDravonMainParams().m_gameplayIntroMessageDuration);
        parent->BlendOutAndHide(kTextBlendSeconds);
    }
}

void DravonUIPanelCinematics::SkipCurrentStep()
{
    const u32 skipButton = GetGamepadActionButton(kSkipAction);
    if (skipButton != 0)
        CinematicsInput().ConsumePadButton(skipButton, DravonDelegateInput::kAnyPad);
    switch (m_currentKind)
    {
    case static_cast<i32>(DravonIntroSequenceEntry::kTypeVideo):
        if (Video().IsPlaying())
            Video().Stop();
        break;
    case static_cast<i32>(DravonIntroSequenceEntry::kTypeUIText):
        if (UIElement* parent = m_textParent.Get())
        {
            parent->RemoveAllActions(-1);
            CinematicsHideNow(parent);
        }
        m_hasStepStart = false;
        break;
    default:
        // A pause runs its time.
        break;
    }
}

void DravonUIPanelCinematics::SkipAll()
{
    SkipCurrentStep();
    // A pause ends too: the panel closes at the next frame.
    m_hasStepStart = false;
    m_nextStep = m_steps.Size();
}

void DravonUIPanelCinematics::Close(void* pointer)
{
    if (Video().IsPlaying())
        Video().Stop();
    DravonDelegateInput& input = CinematicsInput();
    if (input.GetInputMode() == kCinematicsMouseMode)
        input.EnableHardwareCursor(true, true);
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelCinematics::OnBackKey(DravonUIPanelController* panel, void* pointer)
{
    (void)pointer;
    if (auto* cinematics = dynamic_cast<DravonUIPanelCinematics*>(panel))
        cinematics->SkipAll();
}
