-- The script class of the hall's stove (the template "Shelter/Stove"), an
-- item entity that burns wood: scripts light it with TurnOn and feed it
-- with RefillFuel; its heater (ShelterStoveHeater.lua) burns the wood put
-- in with AddFuel and draws the fire. The game calls every hook below by
-- name on the stove.

gLua:RegisterClass("ShelterStove", "DravonItemEntity")

-- The wood a new stove holds when the shelter is first set up.
ShelterStove.kStartingFuel = 4.0

function ShelterStove:FirstTimeInit() self:AddFuel(ShelterStove.kStartingFuel, true) end
function ShelterStove:Init() end
function ShelterStove:AfterInit() end
-- The fire follows the heater's hourly burns.
function ShelterStove:Update()
    if ShelterStoveHeater ~= nil then ShelterStoveHeater.DrawFireOf(self) end
end
function ShelterStove:OnDayBegin() end
function ShelterStove:OnAfterDayBegin() end
function ShelterStove:Deinit() end
