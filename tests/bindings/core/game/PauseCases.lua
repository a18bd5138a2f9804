-- Pausing through gGame: each pause row acts on one pair of timers, and a
-- timer counts as paused only while its pause is not disabled.

local kTimers = {"game", "smoothGame", "gameplay", "smoothGameplay"}

local function ExpectPaused(expected, what)
    for i, name in ipairs(kTimers) do
        local paused = TimerState(name)
        ExpectEqual(paused, expected[i], what .. ": " .. name .. " paused")
    end
end

local cases = {}

-- Each row pauses its own pair and no other timer; false resumes it.
local kPauseRows = {
    {"Pause", {true, true, false, false}, "IsPaused"},
    {"Pause2", {true, true, false, false}, "IsPaused"},
    {"PauseGameplay", {false, false, true, true}, "IsGameplayPaused"},
    {"PauseGameplay2", {false, false, true, true}, "IsGameplayPaused"},
}
for _, row in ipairs(kPauseRows) do
    local name, expected, query = row[1], row[2], row[3]
    cases[#cases + 1] = {name .. " pauses its pair of timers", function()
        gGame[name](gGame, true)
        ExpectPaused(expected, name .. "(true)")
        ExpectEqual(gGame[query](gGame), true, query .. " after " .. name)
        gGame[name](gGame, false)
        ExpectPaused({false, false, false, false}, name .. "(false)")
        ExpectEqual(gGame[query](gGame), false, query .. " after resuming")
    end}
end

cases[#cases + 1] = {"DisablePause hides the pause of all four timers without ending it", function()
    gGame:Pause(true)
    gGame:PauseGameplay2(true)
    ExpectEqual(gGame:IsPaused(), true, "IsPaused")
    gGame:DisablePause(true)
    ExpectEqual(gGame:IsPaused(), false, "IsPaused while disabled")
    ExpectEqual(gGame:IsGameplayPaused(), false, "IsGameplayPaused while disabled")
    for _, name in ipairs(kTimers) do
        local _, disabled = TimerState(name)
        ExpectEqual(disabled, true, name .. " pause disabled")
    end
    -- The timers stayed paused underneath.
    gGame:DisablePause(false)
    ExpectEqual(gGame:IsPaused(), true, "IsPaused once enabled again")
    ExpectEqual(gGame:IsGameplayPaused(), true, "IsGameplayPaused once enabled again")
    gGame:Pause(false)
    gGame:PauseGameplay(false)
    ExpectPaused({false, false, false, false}, "after resuming")
end}

cases[#cases + 1] = {"pauses nest with the user pause", function()
    gGame:SetUserPause(true)
    gGame:Pause(true)
    gGame:SetUserPause(false)
    ExpectEqual(gGame:IsUserPaused(), false, "IsUserPaused")
    ExpectPaused({true, true, false, false}, "script pause outlives the user pause")
    gGame:Pause(false)
    ExpectEqual(gGame:IsPaused(), false, "IsPaused")
end}

cases[#cases + 1] = {"a nil or foreign self is a script error", function()
    ExpectError(function() gGame.Pause(nil, true) end, "Pause")
    ExpectError(function() gGame.IsPaused(V(0, 0, 0, 0)) end, "IsPaused")
end}

RunCases(cases)
