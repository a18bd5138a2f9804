#include "game/flow/DravonGameStateGame.h"

// ---- Settings ----
#include "game/ui/panels/DravonUIPanelGamepad.h"
#include "game/ui/panels/DravonUIPanelSettings.h"
// ---- End of settings ----
// ---- Crafting ----
#include "game/ui/panels/DravonUIPanelCrafting.h"
// ---- End of crafting ----
// ---- Inventory ----
#include "game/ui/panels/DravonUIPanelInventory.h"
// ---- End of inventory ----
// ---- Visitors and NPC requests ----
#include "game/ui/panels/DravonUIPanelNPCSpeechWindow.h"
#include "game/ui/panels/DravonUIPanelVisit.h"
// ---- End of visitors and NPC requests ----
// ---- Trading ----
#include "game/ui/panels/DravonUIPanelTrading.h"
// ---- End of trading ----
// ---- Character details ----
#include "game/ui/panels/DravonUIPanelCharacterDetails.h"
// ---- End of character details ----
// ---- Broadcast radio ----
#include "game/ui/panels/DravonUIPanelBroadcastRadio.h"
// ---- End of broadcast radio ----
#include "game/ui/panels/DravonUIPanelCinematics.h"
#include "game/ui/panels/DravonUIPanelIntroduction.h"
#include "game/ui/panels/DravonUIPanelLog.h"
// ---- Morning report ----
#include "game/ui/panels/DravonUIPanelEventsLog.h"
#include "game/ui/panels/DravonUIPanelMajorEvent.h"
// ---- End of morning report ----
// ---- In-game menu and message boxes ----
#include "game/ui/panels/DravonUIMessageBox.h"
#include "game/ui/panels/DravonUIPanelInGameMenu.h"
// ---- Night set-up ----
#include "game/ui/panels/DravonUIPanelNightSetup.h"
// ---- End of night set-up ----
// ---- End of in-game menu and message boxes ----
// ---- Headquarters ----
#include "game/ui/panels/DravonHeadquartersUI.h"
// ---- End of headquarters ----
// ---- Dilemmas ----
#include "game/ui/panels/DravonUIDillemas.h"
#include "game/ui/panels/DravonUIEscape.h"
// ---- End of dilemmas ----
// ---- Radio ----
#include "game/ui/panels/DravonUIPanelRadio.h"
// ---- End of radio ----
// ---- Heritage management ----
#include "game/ui/panels/HeritageManagementUI.h"
// ---- End of heritage management ----

// The in-game panels, in registration order. A row that names no kind of
// its own gets the base controller (DravonGameStateGame.cpp).
// The heritage panel of the second story character waits for that story:
// its row ("HeritageManagement" with the character's first name, root
// "ROOT_" with the name in upper case) comes with it, after
// "HeritageManagement".
const DravonGamePanelRow DravonGameStateGame::kPanelRows[kPanelRowCount] = {
    {"AskForScavenge", "UI/EndDayUI", "CharacterSelectMenu", &CreateDravonUIPanel<DravonUIPanelNightSetup>},
    {"Inventory", "UI/Inventory", nullptr, &CreateDravonUIPanel<DravonUIPanelInventory>},
    {"DayLog", "UI/LogUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelLog>},
    {"EventsLog", "UI/LogUI", "LOG_ROOT", &CreateDravonUIPanel<DravonUIPanelEventsLog>},
    {"EventsLog_WIDE", "UI/LogUI", "LOG_ROOT_WIDE", &CreateDravonUIPanel<DravonUIPanelEventsLog>},
    {"EventsLog_ZK", "UI/LogUI", "LOG_ROOT_ZK", &CreateDravonUIPanel<DravonUIPanelEventsLog>},
    {"EventsLog_ZK_WIDE", "UI/LogUI", "LOG_ROOT_ZK_WIDE", &CreateDravonUIPanel<DravonUIPanelEventsLog>},
    {"MajorEvent", "UI/LogUI", "MAJOR_EVENT_ROOT", &CreateDravonUIPanel<DravonUIPanelMajorEvent>},
    {"Intro", "UI/LogUI", "INTRO_ROOT", &CreateDravonUIPanel<DravonUIPanelIntroduction>},
    {"IntroMuseum", "UI/LogUI", "MUSEUM_ROOT", &CreateDravonUIPanel<DravonUIPanelIntroduction>},
    {"Crafting", "UI/CraftingUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelCrafting>},
    {"Trading", "UI/TradingUI", nullptr, &CreateDravonUIPanel<DravonUIPanelTrading>},
    {"NPCRequest", "UI/TradingUI", nullptr, &CreateDravonUIPanel<DravonUIPanelTrading>},
    {"InGameMenu", "UI/SimpleButtonMenuUI", nullptr, &CreateDravonUIPanel<DravonUIPanelInGameMenu>},
    {"Settings", "UI/SettingsUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelSettings>},
    // ---- Character details ----
    {"CharacterDetails", "UI/CharacterInfoBox", "BOX_BIG",
     &CreateDravonUIPanel<DravonUIPanelCharacterDetails>},
    // ---- End of character details ----
    {"Radio", "UI/RadioUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelRadio>},
    {"BroadcastRadio", "UI/BroadcastRadioUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelBroadcastRadio>},
    {"Radio_ZK", "UI/RadioUI", "ROOT_ZK", &CreateDravonUIPanel<DravonUIPanelRadio>},
    {"Visit", "UI/VisitUI", nullptr, &CreateDravonUIPanel<DravonUIPanelVisit>},
    {"NPCSpeechWindow", "UI/VisitUI", nullptr, &CreateDravonUIPanel<DravonUIPanelNPCSpeechWindow>},
    {"Outro", "UI/_Unused/VSOutroUI", "LOG_ROOT", &CreateDravonUIPanel<DravonUIMessageBox>},
    {"HeritageManagement", "UI/HeritageManagementUI", "ROOT", &CreateDravonUIPanel<HeritageManagementUI>},
    {"Gamepad", "UI/GamepadUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelGamepad>},
    {"GamepadCombat", "UI/GamepadCombatUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelGamepad>},
    {"InfoBox", "UI/Info_Box", "FRAME", &CreateDravonUIPanel<DravonUIMessageBox>},
    {"InfoBox_Heritage", "UI/Info_Box", "FRAME_ZK3", &CreateDravonUIPanel<DravonUIMessageBox>},
    {"MessageBox", "UI/MessageBox", "FRAME", &CreateDravonUIPanel<DravonUIMessageBox>},
    {"MessageBox2", "UI/MessageBox", "FRAME", &CreateDravonUIPanel<DravonUIMessageBox>},
    {"InfoBoxAnn", "UI/Info_Box_Ann", "FRAME", &CreateDravonUIPanel<DravonUIMessageBox>},
    // The recipe is the one the menu registers and both resource lists name.
    {"InfoBoxHFSequel", "UI/Info_Box_HF_Sequel", "FRAME", &CreateDravonUIPanel<DravonUIMessageBox>},
    {"Dillemas", "UI/DillemaUI", nullptr, &CreateDravonUIPanel<DravonUIDillemas>},
    {"Escape", "UI/EscapeUI", nullptr, &CreateDravonUIPanel<DravonUIEscape>},
    {"Headquarters", "UI/HeadquartersUI", "ROOT", &CreateDravonUIPanel<DravonHeadquartersUI>},
    {"Cinematics", "UI/CinematicsUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelCinematics>},
};

const char* const DravonGameStateGame::kReportedTemplates[kReportedTemplateCount] = {
    "UI/EndDayUI",
    "UI/MessageBox",
    "UI/Info_Box",
    "UI/Info_Box_Ann",
    "UI/Info_Box_HF_Sequel",
    "UI/Inventory",
    "UI/LogUI",
    "UI/CraftingUI",
    "UI/TradingUI",
    "UI/SimpleButtonMenuUI",
    "UI/SettingsUI",
    "UI/MenuElements",
    "UI/CharacterInfoBox",
    "UI/GameUI",
    "UI/HudUI",
    "UI/Intro",
    "UI/VisitUI",
    "UI/RadioUI",
    "UI/GamepadUI",
    "UI/GamepadCombatUI",
    "UI/IngameUI",
    "UI/ItemsPresenter",
    "UI/Speech_Box",
    // The four pages of the first story's opening sequence.
    "UI/StoryOpening_1",
    "UI/StoryOpening_2",
    "UI/StoryOpening_3",
    "UI/StoryOpening_4",
    "UI/VSIntroUI",
    "UI/VSOutroUI",
    "UI/_Unused/VSOutroUI",
    "HelperObjects/Empty",
    "UI/DillemaUI",
    "UI/BroadcastRadioUI",
    "UI/CinematicSequencesUI",
    "UI/EscapeUI",
    "UI/HeritageManagementUI",
    "UI/HeadquartersUI",
};
