-- The fire of the hall's stove: the script class of the stove's heater
-- (the heater configuration of the template "Shelter/Stove" names it). The
-- heater burns part of its fuel once every game hour; the fire follows the
-- fuel left, rounded half up (the heater's animation number). When the
-- number reaches 0 the fire's "Burn" loop is broken and the flame dies
-- down; fuel put into the cold stove restarts the fire. Every new number is
-- written to the log as "[ShelterStoveHeater] animation <n>", and the fire's
-- changes as "[ShelterStoveHeater] the fire dies down" and "... the fire is
-- lit again".
--
-- The heater calls InitHeater when it is attached, UpdateHeaterAfterLoad
-- after a saved game gave it its state and Update after each of the
-- nightly heating's burns; the stove's own Update (ShelterStove.lua) lets
-- the fire follow the hourly burns of the day.

gLua:RegisterClass("ShelterStoveHeater", "DravonComponent")

-- What each heater last drew, by heater; and each stove's heater. Weak, so
-- that a heater or stove that is gone leaves nothing behind.
local drawn = setmetatable({}, { __mode = "k" })
local heaterOfStove = setmetatable({}, { __mode = "k" })

-- The stove's fire: its first child that is an effect (one that has loops).
local function FindFire(stove)
    for i = 0, stove:GetChildrenCount() - 1 do
        local child = stove:GetChild(i)
        if child ~= nil and child.BreakLoop ~= nil then return child end
    end
    return nil
end

-- Draws the fire for the animation number `animation`; with none given,
-- for the fuel the stove holds now.
function ShelterStoveHeater:DrawFire(animation)
    local stove = self:GetMyHost()
    if stove == nil then return end
    local fuel = stove:GetFuel()
    animation = animation or math.floor(fuel + 0.5)
    local state = drawn[self]
    if state == nil then
        -- The fire burns from the start, as its effect is placed.
        state = { animation = nil, lit = true, fuelWhenOut = 0 }
        drawn[self] = state
    end
    if animation ~= state.animation then
        state.animation = animation
        gConsole:Print("[ShelterStoveHeater] animation " .. animation)
    end
    if state.lit and animation <= 0 then
        state.lit = false
        state.fuelWhenOut = fuel
        local fire = FindFire(stove)
        if fire ~= nil then fire:BreakLoop("Burn") end
        gConsole:Print("[ShelterStoveHeater] the fire dies down" .. (fire and "" or " (no fire effect)"))
    elseif not state.lit and fuel > state.fuelWhenOut then
        state.lit = true
        local fire = FindFire(stove)
        if fire ~= nil then fire:Restart() end
        gConsole:Print("[ShelterStoveHeater] the fire is lit again" .. (fire and "" or " (no fire effect)"))
    end
end

-- The framework's hooks around the heater's attachment: nothing to do.
function ShelterStoveHeater:OnAddToHost() end
function ShelterStoveHeater:OnRemoveFromHost() end

function ShelterStoveHeater:InitHeater(maxFuel)
    local stove = self:GetMyHost()
    if stove ~= nil then heaterOfStove[stove] = self end
end

function ShelterStoveHeater:UpdateHeaterAfterLoad(animation)
    self:DrawFire(animation)
end

function ShelterStoveHeater:Update()
    self:DrawFire()
end

-- The fire of `stove`, when it has a heater of this class.
function ShelterStoveHeater.DrawFireOf(stove)
    local heater = heaterOfStove[stove]
    if heater ~= nil then heater:DrawFire() end
end
