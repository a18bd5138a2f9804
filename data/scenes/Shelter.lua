-- The Shelter scene's own script: the game runs it once the scene is loaded.
-- It finds the hall lamp, moves it into the hall's corner and has the lamp
-- report back a second later, logging each step.

local function Log(text)
    gConsole:Print("Shelter.lua: " .. text)
end

local kLampName = "HallLamp"

-- Runs on the lamp itself when the scheduled call comes due.
if ShelterLamp then
    function ShelterLamp:OnShelterReady()
        Log(self:GetName() .. " is ready")
    end
end

local lamp = gEntityManager:FindEntityByName(kLampName)
if not lamp then
    gConsole:PrintWarning("Shelter.lua: no entity named " .. kLampName)
    return
end
Log("found " .. lamp:GetName())

lamp:SetGlobalPosition(Vector:Instance(2, 0, 3, 1))
Log("moved " .. lamp:GetName() .. " to 2, 0, 3")

lamp:ScheduleScriptCall("OnShelterReady", 1)
Log("scheduled OnShelterReady on " .. lamp:GetName())
