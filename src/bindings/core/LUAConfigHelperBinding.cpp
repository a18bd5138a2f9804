/*
 * Publishes the settings facade to Lua as one class table, whose rows cover display, sound,
 * language, controls, analytics and user identity. A script call goes through its row either
 * straight to a method of the facade, to one of two small adapters that change what is returned,
 * or to a shared stub that does not involve the facade's methods. The stubs keep names callable
 * for features this platform lacks, so scripts need no test before calling them. Registration
 * happens once per module scope and keeps no state here; whatever the settings hold lives in the
 * facade.
 */
#include "app/config/LUAConfigHelper.h"
#include "bindings/core/CoreBindings.h"
#include "bindings/core/LUAConfigHelperStubs.h"
#include "reflection/SimpleGUID.h"
#include "script/LuaUnicodeString.h"
#include "script/binding/LuaBinder.h"
#include "ui/elements/UITextBase.h"

#include <memory>

// The settings facade, reached by scripts only through gConfigHelper: no
// base, no constructor, no collector. Rows stand in the order scripts have
// always seen them; the ones for other platforms' and services' features
// share the bodies of LUAConfigHelperStubs.h.
namespace
{
using namespace confighelperstubs;

// The facade's constant is converted to i32 once, at compile time, because the defaults in the
// rows below are declared for that type.
constexpr i32 kAnyController = static_cast<i32>(LUAConfigHelper::kAnyPad);

// Scripts get no answer from the save.
void SaveConfig(LUAConfigHelper& self)
{
    // Whatever the facade reports is dropped, so a script cannot tell from this row whether the
    // save worked.
    self.SaveConfig();
}

// The facade's string is handed over as a script-owned value of its own, so
// that a script changing it never reaches the string table.
LuaUnicodeString GetLocalizedString(LUAConfigHelper& self, const char* key)
{
    // The facade hands over a raw pointer that this function must free. The unique_ptr does so on
    // every way out, after the return value has been built from the string.
    const std::unique_ptr<LuaUnicodeString> made(self.GetLocalizedString(key));
    // The pointer may be null, in which case the script receives a default-constructed string
    // instead of nil and can go on using its methods. Otherwise the content is moved out, which is
    // fine because the source is destroyed right afterwards.
    return made ? std::move(*made) : LuaUnicodeString();
}
} // namespace

// H:: marks a method of the facade; an unqualified name is an adapter from above or a stub. To
// give a stubbed row real behaviour, change the function it is bound to and leave the string
// alone, since scripts call it by that string.
void BindLUAConfigHelperClass(LuaModuleScope& module)
{
    using H = LUAConfigHelper;
    // Fills in the last argument of the controller rows when a script leaves it out, so those
    // calls ask about any controller instead of a particular one.
    const luabind::Defaults<i32> anyController{{kAnyController}};

    LuaClassBinding<H> rows(module, "LUAConfigHelper", nullptr, nullptr);
    rows.Method<&SaveConfig>("SaveConfig");
    // A nil answer counts as false in Lua, so a script can test for it directly, but joining it to
    // a text raises an error.
    rows.Method<&AnswerNil>("GetProgramMagic");
    rows.Method<&H::ToggleShadows>("ToggleShadows");
    rows.Method<&H::ToggleVSync>("ToggleVSync");
    rows.Method<&AnswerNothing>("DumpTraceFile");
    rows.Method<&AnswerNothing>("DumpMemoryAllocations");
    rows.Method<&H::PerformLuaFullGCCycle>("PerformLuaFullGCCycle");
    rows.Method<&H::GetPlatformString>("GetPlatformString");
    rows.Method<&H::GetDistroTag>("GetDistroTag");
    // The platform questions are answered by a stub, not by looking at the system, so the script
    // branches behind them stay unused.
    rows.Method<&AnswerFalse>("IsAndroid");
    rows.Method<&AnswerFalse>("IsPS4");
    rows.Method<&H::LogResourcesUsage>("LogResourcesUsage");
    rows.Method<&AnswerNothing>("RecordOutputToFile");
    rows.Method<&AnswerNothing>("StopRecording");
    rows.Method<&H::IsHDMode>("IsHDMode");

    rows.Method<&H::AdjustScreenModeTableToDisplayMode>("AdjustScreenModeTableToDisplayMode");
    rows.Method<&H::GetScreenModeCount>("GetScreenModeCount");
    rows.Method<&H::GetScreenModeDesc>("GetScreenModeDesc");
    rows.Method<&H::GetScreenMode>("GetScreenMode");
    rows.Method<&H::SetScreenMode>("SetScreenMode");
    rows.Method<&H::GetScreenResolutionScale>("GetScreenResolutionScale");
    rows.Method<&H::SetScreenResolutionScale>("SetScreenResolutionScale");
    rows.Method<&H::GetGFXQualityLevel>("GetGFXQualityLevel");
    rows.Method<&H::SetGFXQualityLevel>("SetGFXQualityLevel");
    rows.Method<&H::GetBrightness>("GetBrightness");
    rows.Method<&H::SetBrightness>("SetBrightness");
    rows.Method<&H::GetFullScreen>("GetFullScreen");
    rows.Method<&H::SetFullScreen>("SetFullScreen");
    rows.Method<&H::GetOutlineState>("GetOutlineState");
    rows.Method<&H::SetOutlineState>("SetOutlineState");
    rows.Method<&H::EnableFrontToBackSorting>("EnableFrontToBackSorting");
    rows.Method<&H::ApplySeriousGFXSettings>("ApplySeriousGFXSettings");
    rows.Method<&H::GetScreenPhysicalSize>("GetScreenPhysicalSize");
    // Without an argument the console is enabled; disabling it takes an explicit false.
    rows.Method<&H::EnableConsole>("EnableConsole", luabind::Defaults<bool>{{true}});

    rows.Method<&H::GetMusicVolume>("GetMusicVolume");
    rows.Method<&H::GetSFXVolume>("GetSFXVolume");
    rows.Method<&H::GetVoiceVolume>("GetVoiceVolume");
    rows.Method<&H::SetMusicVolume>("SetMusicVolume");
    rows.Method<&H::SetSFXVolume>("SetSFXVolume");
    rows.Method<&H::SetVoiceVolume>("SetVoiceVolume");
    rows.Method<&H::SetVolumes>("SetVolumes");

    rows.Method<&H::GetLanguage>("GetLanguage");
    rows.Method<&H::SetLanguage>("SetLanguage");
    rows.Method<&H::GetSubtitles>("GetSubtitles");
    rows.Method<&H::SetSubtitles>("SetSubtitles");
    rows.Method<&H::ShouldDisplaySubtitles>("ShouldDisplaySubtitles");
    rows.Method<&H::GetLanguageNameIfAvailable>("GetLanguageNameIfAvailable");
    rows.Method<&H::AppendKeyName>("AppendKeyName");

    rows.Method<&H::GetNetworkPort>("GetNetworkPort");
    rows.Method<&H::SetNetworkPort>("SetNetworkPort");
    rows.Method<&H::GetInputMode>("GetInputMode");
    rows.Method<&H::SetInputMode>("SetInputMode");
    rows.Method<&H::GetFirstPressedKey>("GetFirstPressedKey");
    rows.Method<&H::GetFirstPressedXControllerButton>("GetFirstPressedXControllerButton", anyController);
    rows.Method<&H::GetFirstPressedDIControllerButton>("GetFirstPressedDIControllerButton", anyController);
    // The controller is the last argument here as well, after the ones that describe the
    // vibration, so leaving it out does not shift the others.
    rows.Method<&H::VibrateXController>("VibrateXController", anyController);
    rows.Method<&H::SetXControllerVibrationsEnabled>("SetXControllerVibrationsEnabled");
    rows.Method<&H::GetXControllerVibrationsEnabled>("GetXControllerVibrationsEnabled");
    rows.Method<&H::RemoveAllControls>("RemoveAllControls");
    rows.Method<&H::GetControlDefinitionEstablishedMagic>("GetControlDefinitionEstablishedMagic");
    rows.Method<&H::SetControlDefinitionEstablishedMagic>("SetControlDefinitionEstablishedMagic");
    rows.Method<&H::SetPrimaryControl>("SetPrimaryControl");
    rows.Method<&H::SetSecondaryControl>("SetSecondaryControl");
    rows.Method<&H::GetControl>("GetControl");
    // The pressed, first-pressed and first-released rows share the same default. Keep them alike,
    // or a script that omits the controller would see a press from one device and wait for the
    // release on another.
    rows.Method<&H::IsKeyOrButtonPressed>("IsKeyOrButtonPressed", anyController);
    rows.Method<&H::IsKeyOrButtonPressedForTheFirstTime>("IsKeyOrButtonPressedForTheFirstTime",
                                                         anyController);
    rows.Method<&H::IsKeyOrButtonReleasedForTheFirstTime>("IsKeyOrButtonReleasedForTheFirstTime",
                                                          anyController);
    rows.Method<&H::GetActiveConfigurationProfiles>("GetActiveConfigurationProfiles");

    rows.Method<&AnswerFalse>("XBoxIsPlayerLoggedIn");
    rows.Method<&AnswerNothing>("XBoxDisplaySigninUI");
    // Bound to the facade although its neighbours are stubs, so scripts get a real answer from
    // this row.
    rows.Method<&H::CheckIfFileExists>("CheckIfFileExists");
    rows.Method<&AnswerNothing>("GoogleGameServicesSignIn");
    rows.Method<&AnswerNothing>("GoogleGameServicesSignOut");
    rows.Method<&AnswerFalse>("IsGoogleGameServicesSignedIn");
    rows.Method<&AnswerFalse>("IsGoogleGameServicesAvailable");
    rows.Method<&AnswerNothing>("SetGoogleCloudImageNumberAndDesc");

    // This switch reaches the facade, but the FlurryApsalar rows further down are stubs, so
    // turning it on does not make them do anything.
    rows.Method<&H::EnableFlurryOrApsalarAnalytics>("EnableFlurryOrApsalarAnalytics");
    rows.Method<&H::EnableVornexAnalytics>("EnableVornexAnalytics");
    rows.Method<&H::AnalyticsBegin>("AnalyticsBegin");
    rows.Method<&H::AnalyticsEnd>("AnalyticsEnd");
    rows.Method<&H::AnalyticsAddInt>("AnalyticsAddInt");
    rows.Method<&H::AnalyticsAddFloat>("AnalyticsAddFloat");
    rows.Method<&H::AnalyticsAddString>("AnalyticsAddString");
    rows.Method<&AnswerNothing>("FlurryApsalarBegin");
    rows.Method<&AnswerNothing>("FlurryApsalarEnd");
    rows.Method<&AnswerNothing>("FlurryApsalarAddInt");
    rows.Method<&AnswerNothing>("FlurryApsalarAddFloat");
    rows.Method<&AnswerNothing>("FlurryApsalarAddString");
    rows.Method<&AnswerNothing>("FlurryApsalarSimpleEvent");
    rows.Method<&AnswerNothing>("iRateDisplayRatePrompt");
    rows.Method<&AnswerNothing>("iRateLogEvent");
    rows.Method<&AnswerNothing>("iRateEnable");
    // The three address rows answer with a text and not nil, so joining the result to another text
    // raises no error. Any text counts as true in Lua, however, so a plain truth test does not
    // show that there is no address.
    rows.Method<&AnswerEmptyText>("GetEulaUrl");
    rows.Method<&AnswerEmptyText>("GetPrivacyPolicyUrl");
    rows.Method<&AnswerEmptyText>("GetTermsOfServiceUrl");

    rows.Method<&H::GetUserGUIDEstablished>("GetUserGUIDEstablished");
    rows.Method<&H::SetUserGUIDEstablished>("SetUserGUIDEstablished");
    rows.Method<&H::GetUserGUID>("GetUserGUID");
    rows.Method<&H::SetUserGUID>("SetUserGUID");
    // The unqualified name picks the adapter above. Binding H::GetLocalizedString here would pass
    // on the raw pointer that the adapter exists to free.
    rows.Method<&GetLocalizedString>("GetLocalizedString");
    rows.Method<&H::ToAsciiUnsafe>("ToAsciiUnsafe");

    rows.Method<&AnswerNothing>("PostOnFacebook");
    // The one row with a true answer from a stub. Together with the false answers below, scripts
    // see a valid status but no active service.
    rows.Method<&AnswerTrue>("PS4IsPsnStatusValid");
    rows.Method<&AnswerFalse>("PS4IsPsnActive");
    rows.Method<&AnswerFalse>("PS4IsPsnAgeRestricted");
    rows.Method<&AnswerNothing>("PS4CancelPsnRequest");
    rows.Method<&AnswerNothing>("PS4OpenPsnErrorUI");
    rows.Method<&AnswerNothing>("PS4OpenPsnAgeRestrictionUI");
    rows.Method<&AnswerFalse>("PS4ShouldStartInMultiplayerMode");
    rows.Method<&AnswerNil>("PS4GetActivePlayerName");
    rows.Method<&AnswerNothing>("PS4OpenProfileUI");
    rows.Method<&AnswerNothing>("PS4DeclineInvitation");
    rows.Method<&AnswerFalse>("PS4HasPendingInvitation");
    rows.Method<&AnswerFalse>("PS4IsConnectedToNetwork");
    rows.Method<&AnswerNothing>("PS4OpenNetworkErrorUI");
    rows.Method<&AnswerNothing>("PS4SetContentRestriction");
    // The leaderboard rows agree with one another: the request is refused, is not reported as
    // completed, and has no results.
    rows.Method<&AnswerFalse>("PS4RequestLeaderboardData");
    rows.Method<&AnswerFalse>("PS4IsLeaderboardRequestCompleted");
    rows.Method<&AnswerFalse>("PS4IsLeaderboardRequestCompletedSuccessfully");
    // With a count of 0, a Lua loop from 1 to the count does not run, so the score and name rows
    // are not reached that way. A truth test would mislead, because 0 counts as true in Lua.
    rows.Method<&AnswerZero>("PS4GetLeaderboardRequestResultCount");
    rows.Method<&AnswerZero>("PS4GetLeaderboardRequestScore");
    rows.Method<&AnswerNil>("PS4GetLeaderboardRequestName");
    rows.Method<&AnswerZero>("PS4GetLeaderboardRequestTotalPlayers");
}
