#pragma once
#include "platform/Types.h"

struct DravonDiaryEntry;
class DravonUIHud;

// The story messages of the HUD that diary entries raise: the story-event
// configuration's "Display HUD messages on events" names, per event group
// and id, the message type, how long it stays and whether it waits for the
// next morning. Main thread only.

// The record found for `entry`, unless it waits for the next morning, shows
// its message on `hud` at once (1 s fade).
void ShowConfiguredHUDMessages(const DravonDiaryEntry& entry, DravonUIHud& hud);
// The record found for `entry`, when it waits for the next morning, shows
// its message on `hud` now (DravonDiary::ShowNextMorningHUDMessages).
void ShowNextMorningHUDMessage(const DravonDiaryEntry& entry, DravonUIHud& hud);
// The HUD of the running game's in-game screen, or null outside a run.
DravonUIHud* FindRunningHUD();
