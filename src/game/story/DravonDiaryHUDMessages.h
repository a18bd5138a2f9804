#pragma once
#include "platform/Types.h"

class DravonDiary;
struct DravonDiaryEntry;
class DravonUIHud;

// The story messages of the HUD that diary entries raise: the story-event
// configuration's "Display HUD messages on events" names, per event group
// and id, the message type, how long it stays and whether it waits for the
// next morning. Main thread only.

// The record found for `entry`, unless it waits for the next morning, shows
// its message on `hud` at once (1 s fade).
void ShowConfiguredHUDMessages(const DravonDiaryEntry& entry, DravonUIHud& hud);
// The morning of `day`: every entry of the day before whose record waits for
// the next morning shows its message on `hud`, in diary order.
void ShowMorningHUDMessages(const DravonDiary& diary, u32 day, DravonUIHud& hud);
// The HUD of the running game's in-game screen, or null outside a run.
DravonUIHud* FindRunningHUD();
