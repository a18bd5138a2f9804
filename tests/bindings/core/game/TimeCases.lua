-- The time rows of gGame: each reads and resets its own timer.

local kRows = {
    -- timer, time row, elapsed row, reset row
    {"game", "GetGameTime", "GetElapsedGameTime", "ResetGameTime"},
    {"smoothGame", "GetSmoothGameTime", "GetSmoothElapsedGameTime", "ResetSmoothGameTime"},
    {"gameplay", "GetGameplayTime", "GetElapsedGameplayTime", "ResetGameplayTime"},
    {"smoothGameplay", "GetSmoothGameplayTime", "GetSmoothElapsedGameplayTime", "ResetSmoothGameplayTime"},
}

local function ResetAll(seconds)
    for _, row in ipairs(kRows) do
        gGame[row[4]](gGame, MakeTime(seconds))
    end
end

local cases = {}

cases[#cases + 1] = {"each time row reads its own timer", function()
    ResetAll(0)
    for i, row in ipairs(kRows) do
        TickTimer(row[1], i * 0.125)
    end
    for i, row in ipairs(kRows) do
        ExpectNear(Seconds(gGame[row[2]](gGame)), i * 0.125, row[2])
        ExpectNear(gGame[row[3]](gGame), i * 0.125, row[3])
    end
end}

cases[#cases + 1] = {"times are read-only views that follow their timer", function()
    for _, row in ipairs(kRows) do
        local time = gGame[row[2]](gGame)
        ExpectEqual(tolua.type(time), "const Time", row[2] .. " type")
        local before = Seconds(time)
        TickTimer(row[1], 0.25)
        ExpectNear(Seconds(time), before + 0.25, row[2] .. " after a tick")
    end
end}

cases[#cases + 1] = {"each reset row resets only its own timer", function()
    for i, row in ipairs(kRows) do
        ResetAll(1)
        for _, other in ipairs(kRows) do TickTimer(other[1], 0.5) end
        gGame[row[4]](gGame, MakeTime(10 + i))
        for _, other in ipairs(kRows) do
            local expected = other == row and 10 + i or 1.5
            ExpectNear(Seconds(gGame[other[2]](gGame)), expected, row[4] .. " then " .. other[2])
            local elapsed = other == row and 0 or 0.5
            ExpectNear(gGame[other[3]](gGame), elapsed, row[4] .. " then " .. other[3])
        end
    end
end}

cases[#cases + 1] = {"frame counts: all ticks, and unpaused ticks of each clock", function()
    local frames = gGame:GetCurrentFrame()
    local gameFrames = gGame:GetNonPausedGameFrame()
    local gameplayFrames = gGame:GetNonPausedGameplayFrame()
    gGame:PauseGameplay(true)
    TickTimer("game", 0.1)
    TickTimer("gameplay", 0.1)
    gGame:PauseGameplay(false)
    ExpectEqual(gGame:GetCurrentFrame(), frames + 1, "GetCurrentFrame")
    ExpectEqual(gGame:GetNonPausedGameFrame(), gameFrames + 1, "GetNonPausedGameFrame")
    ExpectEqual(gGame:GetNonPausedGameplayFrame(), gameplayFrames, "GetNonPausedGameplayFrame")
    ExpectEqual(gGame:GetElapsedGameplayTime(), 0, "a paused tick's elapsed time")
end}

cases[#cases + 1] = {"a reset needs a time", function()
    for _, row in ipairs(kRows) do
        ExpectError(function() gGame[row[4]](gGame) end, row[4])
        ExpectError(function() gGame[row[4]](gGame, V(1, 2, 3, 4)) end, "'Time' expected")
    end
end}

RunCases(cases)
