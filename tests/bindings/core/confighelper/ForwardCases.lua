-- Rows that forward to the facade, read through what the facade asks of its
-- (recording) services: ServiceCalls() answers the calls since the last
-- query. The services report pad button 4096 down only on the "any pad"
-- query (256) and button 8 held only on pad 2.

local function ExpectCalls(expected, what)
    local calls = ServiceCalls()
    ExpectEqual(table.concat(calls, "; "), table.concat(expected, "; "), what)
end

local function Count(...)
    return select("#", ...)
end

RunCases({
    {"controller queries look at every pad unless told", function()
        ExpectEqual(gConfigHelper:GetFirstPressedXControllerButton(), 4096, "no argument")
        ExpectEqual(gConfigHelper:GetFirstPressedXControllerButton(CONTROLLERINDEX_ANY), 4096, "256")
        ExpectEqual(gConfigHelper:GetFirstPressedXControllerButton(0), 0, "pad 0")
        gConfigHelper:VibrateXController(0.5, 0.25)
        gConfigHelper:VibrateXController(1, 0, 3)
        ExpectCalls({"vibrate 0.5 0.25 pad 256", "vibrate 1 0 pad 3"}, "vibration")
        gConfigHelper:SetPrimaryControl(INPUTMODE_GAMEPAD, 5, 8)
        ExpectEqual(gConfigHelper:IsKeyOrButtonPressed(INPUTMODE_GAMEPAD, 5, 2), true, "held on pad 2")
        ExpectEqual(gConfigHelper:IsKeyOrButtonPressed(INPUTMODE_GAMEPAD, 5), false, "not on the any-pad query")
        gConfigHelper:SetPrimaryControl(INPUTMODE_GAMEPAD, 6, 4096)
        ExpectEqual(gConfigHelper:IsKeyOrButtonPressedForTheFirstTime(INPUTMODE_GAMEPAD, 6), true, "down on any pad")
        ExpectEqual(gConfigHelper:IsKeyOrButtonPressedForTheFirstTime(INPUTMODE_GAMEPAD, 6, 1), false, "pad 1")
        ExpectEqual(gConfigHelper:IsKeyOrButtonReleasedForTheFirstTime(INPUTMODE_GAMEPAD, 6), false, "released")
        ExpectEqual(gConfigHelper:GetFirstPressedDIControllerButton(), 0, "no joystick button")
        ExpectEqual(gConfigHelper:GetFirstPressedKey(), 0, "no key")
    end},
    {"service rows forward and answer what the facade does", function()
        ExpectEqual(Count(gConfigHelper:SaveConfig()), 0, "SaveConfig answers nothing")
        ExpectCalls({"before save", "save"}, "save")
        gConfigHelper:PerformLuaFullGCCycle()
        ExpectCalls({"collect"}, "collection")
        gConfigHelper:SetVolumes(0.25, 0.5, 0.75)
        ExpectCalls({"volumes sfx 0.5 music 0.25 voice 0.75"}, "volumes go out in the engine's order")
        ExpectEqual(gConfigHelper:GetDistroTag(), "test-distro", "distribution tag")
        ExpectEqual(gConfigHelper:GetPlatformString(), "PC", "platform")
        ExpectEqual(gConfigHelper:GetScreenPhysicalSize(), 0, "physical size")
        ExpectEqual(gConfigHelper:IsHDMode(), true, "the settings' HD answer")
        ExpectEqual(gConfigHelper:GetActiveConfigurationProfiles(), "", "no profiles")
    end},
    {"windowed screen modes", function()
        gConfigHelper:SetFullScreen(false)
        gConfigHelper:AdjustScreenModeTableToDisplayMode()
        ExpectEqual(gConfigHelper:GetScreenModeCount(), 5, "five scales")
        ExpectEqual(gConfigHelper:GetScreenModeDesc(2), "75%", "mode 2")
        ExpectEqual(gConfigHelper:GetScreenModeDesc(7), "100%", "beyond the table")
        gConfigHelper:SetScreenResolutionScale(0.8)
        ExpectEqual(gConfigHelper:GetScreenMode(), 2, "0.75 is nearer than 0.9")
        gConfigHelper:SetScreenMode(1)
        ExpectNear(gConfigHelper:GetScreenResolutionScale(), 0.6, "mode 1's scale")
        ServiceCalls()
    end},
    {"analytics reach the services only while enabled", function()
        gConfigHelper:EnableVornexAnalytics(false)
        gConfigHelper:AnalyticsBegin("ignored")
        gConfigHelper:AnalyticsEnd()
        ExpectCalls({}, "disabled")
        gConfigHelper:EnableVornexAnalytics(true)
        gConfigHelper:AnalyticsBegin("day")
        gConfigHelper:AnalyticsAddInt("food", 3.9)
        gConfigHelper:AnalyticsEnd()
        ExpectCalls({"begin day", "int food 3", "end"}, "enabled")
    end},
    {"text rows", function()
        local text = LuaUnicodeString()
        for _, c in ipairs({72, 105, 33}) do text:AppendChar(c) end
        ExpectEqual(gConfigHelper:ToAsciiUnsafe(text), "Hi!", "converted")
        ExpectEqual(gConfigHelper:ToAsciiUnsafe(nil), nil, "nil")
        ExpectEqual(gConfigHelper:GetLanguageNameIfAvailable(0), "Polish", "table language 0")
        ExpectEqual(gConfigHelper:GetLanguageNameIfAvailable(14), nil, "beyond the table")
        ExpectEqual(gConfigHelper:CheckIfFileExists("Nowhere", "lua", "common/scripts"), false, "missing file")
        ExpectEqual(gConfigHelper:CheckIfFileExists(nil, nil, nil), false, "no name")
        gConfigHelper:AppendKeyName(nil, 30, true)
    end},
    {"the helper is the engine's one object", function()
        ExpectEqual(LUAConfigHelper.new, nil, "no new")
        ExpectEqual(LUAConfigHelper.new_local, nil, "no new_local")
        ExpectEqual(LUAConfigHelper.delete, nil, "no delete")
        ExpectError(function() return LUAConfigHelper() end, nil, "calling the class")
        ExpectError(function() return gConfigHelper.GetMusicVolume() end, "LUAConfigHelper", "no self")
        ExpectError(function() gConfigHelper.SetMusicVolume(V(1, 1, 1, 1), 0.5) end, "LUAConfigHelper",
            "a Vector as self")
    end},
})
