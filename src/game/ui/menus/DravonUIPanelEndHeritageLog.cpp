/*
 * Runs the heritage end screen from binding to closing and passes the player's skip input on to
 * its timed phases. Bind finds the elements and creates the photo filter's envelope entity, Open
 * starts the first page, and Update steps the phases by the elapsed game time. The button and the
 * back and confirm keys arrive through two static callbacks that both end in OnSkip, which acts
 * through the shared m_phase and m_timer.
 */
#include "game/ui/menus/DravonUIPanelEndHeritageLog.h"

#include "app/game/Game.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "scene/ColorEnvelopeEntity.h"
#include "scene/EntityManager.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"

// The panel's life: binding, opening, closing, the skip action and the
// photo filter. The pages are in DravonUIPanelEndHeritageLogPages.cpp, the
// phase machine in DravonUIPanelEndHeritageLogPhases.cpp.

namespace DravonUIPanelEndHeritageLogCore
{
constexpr const char* kFadeName = "FADE";
constexpr const char* kPhotoFilterName = "PHOTO_FILTER";
constexpr const char* kOkButtonName = "BUTTON_OK";

// The end screens' photo filter: an entity of the graphics configuration's
// end-log envelope, or null when it names none or no colour envelope.
ColorEnvelopeEntity* CreatePhotoFilterEntity()
{
    return ColorEnvelopeEntity::CreateInGame(GetDravonGraphicsConfig().m_photoEffectEndLogEnvelope.c_str());
}
} // namespace DravonUIPanelEndHeritageLogCore

DravonUIPanelEndHeritageLog::DravonUIPanelEndHeritageLog()
{
    SetOpenSound("");
    SetCloseSound("");
    SetBackCallback(&DravonUIPanelEndHeritageLog::OnSkipKey);
    SetConfirmCallback(&DravonUIPanelEndHeritageLog::OnSkipKey);
}

DravonUIPanelEndHeritageLog::~DravonUIPanelEndHeritageLog()
{
    // The entity belongs to the entity manager, so it has to be destroyed there; releasing the
    // pointer would not do that. It may already be gone, in which case there is nothing to
    // destroy.
    if (ColorEnvelopeEntity* entity = m_photoFilterEntity.Get())
        GetEntityManager().DestroyEntity(entity);
    m_photoFilterEntity.Release();
}

void DravonUIPanelEndHeritageLog::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace DravonUIPanelEndHeritageLogCore;
    DravonUIPanelController::Bind(screen, root);
    m_fade = root != nullptr ? root->FindElementByName(kFadeName) : nullptr;
    // The cover starts visible, so the pages are hidden until a blend-out of the fade uncovers
    // them.
    if (UIElement* fade = m_fade.Get())
        fade->SetVisible(true);
    m_photoFilter = root != nullptr ? root->FindElementByName(kPhotoFilterName) : nullptr;
    BindPages(root);

    // A second Bind replaces the filter rather than leaving one behind.
    if (ColorEnvelopeEntity* old = m_photoFilterEntity.Get())
        GetEntityManager().DestroyEntity(old);
    m_photoFilterEntity = CreatePhotoFilterEntity();

    if (root != nullptr)
    {
        if (UIElement* ok = root->FindButtonAndAddCallback(
                kOkButtonName, this, &DravonUIPanelEndHeritageLog::OnOkClicked, UIEVENT_ACTION, 0, true))
        {
            // The pad's A clicks it in gamepad mode.
            RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, ok);
        }
    }
    m_timer = 0.0f;
    m_done = false;
}

void DravonUIPanelEndHeritageLog::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    // Comes after the base Open because SetPage can call Close at once: with both pages empty,
    // page 0 passes on to page 1, which closes the panel.
    SetPage(kPageUnique);
}

void DravonUIPanelEndHeritageLog::Close(void* pointer)
{
    DravonSoundGroupPlayer& sounds = GetDravonSoundGroupPlayer();
    sounds.StopMusic(0.0f);
    sounds.SwitchToRadio();
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelEndHeritageLog::PlayOpenSound()
{
    if (UIElement* fade = m_fade.Get())
        fade->BlendOutAndHide(kOpenCloseFadeSeconds, UIACTIONFLAG_INVHALFSINE);
}

void DravonUIPanelEndHeritageLog::PlayCloseSound()
{
    if (UIElement* fade = m_fade.Get())
        fade->ShowAndBlendIn(kOpenCloseFadeSeconds, UIACTIONFLAG_INVHALFSINE);
}

void DravonUIPanelEndHeritageLog::OnSkip()
{
    // The phase is left alone; with its time used up, the hold is ended by the phase machine that
    // Update steps. Clearing the timer in another phase would cut a fade or the black short.
    if (m_phase == kPhaseHold)
        m_timer = 0.0f;
}

void DravonUIPanelEndHeritageLog::Update()
{
    StepPhase(GetGame().GetGameTimer().GetElapsedGameTime());
    DravonUIPanelController::Update();
}

ColorEnvelopeEntity* DravonUIPanelEndHeritageLog::GetPhotoFilterEntity() const
{
    return m_photoFilterEntity.Get();
}

void DravonUIPanelEndHeritageLog::UpdatePhotoFilter(float dt)
{
    // Without an envelope entity the filter element keeps the colour it has.
    ColorEnvelopeEntity* entity = m_photoFilterEntity.Get();
    if (entity == nullptr)
        return;
    if (UIElement* filter = m_photoFilter.Get())
    {
        Vector colour;
        entity->GetLinearColor(colour);
        filter->SetLinearColor(colour);
    }
    // Advanced after the colour is read, so the envelope's starting colour is shown before time
    // moves it on. It also advances when the filter element is missing.
    entity->Advance(dt);
}

void DravonUIPanelEndHeritageLog::OnOkClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (auto* panel = dynamic_cast<DravonUIPanelEndHeritageLog*>(target))
        panel->OnSkip();
}

void DravonUIPanelEndHeritageLog::OnSkipKey(DravonUIPanelController* panel, void* pointer)
{
    (void)pointer;
    // The callback is handed the base controller type; a panel of another class fails the cast and
    // the key does nothing.
    if (auto* log = dynamic_cast<DravonUIPanelEndHeritageLog*>(panel))
        log->OnSkip();
}
