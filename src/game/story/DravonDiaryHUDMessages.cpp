/*
 * Finds the HUD message configured for a diary entry's event group and id and shows it on the HUD
 * the caller supplies. The two show functions test the same next-morning mark in opposite ways, so
 * a given message is shown by one of them and ignored by the other. An entry without a configured
 * message shows nothing.
 */
#include "game/story/DravonDiaryHUDMessages.h"

#include "core/names/NameString.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/DravonStoryEventConfig.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/hud/DravonUIHud.h"

namespace
{
constexpr float kDiaryHUDMessageFadeSeconds = 1.0f;

const DravonHUDMessage* DiaryHUDMessageFor(const DravonDiaryEntry& entry)
{
    return GetDravonStoryEventConfig().FindHUDMessage(NameString(entry.GetEventGroup()),
                                                      NameString(entry.GetEventID()));
}
} // namespace

void ShowConfiguredHUDMessages(const DravonDiaryEntry& entry, DravonUIHud& hud)
{
    const DravonHUDMessage* message = DiaryHUDMessageFor(entry);
    if (message == nullptr || message->m_visibleNextMorning)
        return;
    hud.ShowHUDMessage(true, message->m_messageType, message->m_disappearAfter, kDiaryHUDMessageFadeSeconds);
}

void ShowNextMorningHUDMessage(const DravonDiaryEntry& entry, DravonUIHud& hud)
{
    const DravonHUDMessage* message = DiaryHUDMessageFor(entry);
    if (message == nullptr || !message->m_visibleNextMorning)
        return;
    hud.ShowHUDMessage(true, message->m_messageType, message->m_disappearAfter, kDiaryHUDMessageFadeSeconds);
}

DravonUIHud* FindRunningHUD()
{
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    // Callers must test for null before passing the HUD on, since the show functions take a
    // reference.
    return screen != nullptr ? screen->GetHud() : nullptr;
}
