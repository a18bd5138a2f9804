-- The script class of the hall's stove (the template "Shelter/Stove") and
-- of the heaters the workbench builds ("Shelter/Heater"), item entities that
-- burn wood or fuel: scripts light it with TurnOn and feed it
-- with Feed (below); its heater (ShelterStoveHeater.lua) burns the wood put
-- in with AddFuel and draws the fire. The game calls every hook below by
-- name on the stove.

gLua:RegisterClass("ShelterStove", "DravonItemEntity")

-- The wood a new stove holds when the shelter is first set up.
ShelterStove.kStartingFuel = 4.0

local function Report(stove, text)
    gConsole:Print("[ShelterStove] " .. tostring(stove:GetName()) .. ": " .. text)
end

-- What the stove burns: the heater's wood, and the fuel of its own burner
-- (the part of a full refill left, 0 to 1).
local function FuelText(stove)
    return string.format("heater fuel %.2f, fuel progress %.2f", stove:GetFuel(), stove:GetFuelProgress())
end

function ShelterStove:FirstTimeInit() self:AddFuel(ShelterStove.kStartingFuel, true) end
-- The hall's stove (tagged "Stove") is also where the cook works: it
-- offers the workbench's crafting action, kept as `craftAction` for its
-- crafting component's script class (WorkbenchCrafter.lua). A heater of
-- this class only burns.
function ShelterStove:Init()
    if self:HasTag("Stove") and not self.craftAction then
        self.craftAction = self:AddAction("WorkbenchCraftAction")
    end
    Report(self, "needs fuel " .. tostring(self:NeedsFuel()) .. ", " .. FuelText(self))
end
function ShelterStove:AfterInit() end
-- The fire follows the heater's hourly burns.
function ShelterStove:Update()
    if ShelterStoveHeater ~= nil then ShelterStoveHeater.DrawFireOf(self) end
end
-- Each morning a heater whose fire is low takes one load of its burner's
-- fuel from the shelter's stock (the definition's "FuelResourceItem") and
-- puts kHeaterLoad units on its fire; the hall's stove is fed by others.
ShelterStove.kHeaterLoad = 3.0
ShelterStove.kHeaterLow = 2.0
function ShelterStove:OnDayBegin()
    if self:HasTag("Stove") or self:GetFuel() > ShelterStove.kHeaterLow then return end
    if self:RefillFuel() then
        self:AddFuel(ShelterStove.kHeaterLoad, false)
        Report(self, "took its fuel from the stock, " .. FuelText(self))
    else
        Report(self, "found no fuel in the stock, " .. FuelText(self))
    end
end
function ShelterStove:OnAfterDayBegin() end
function ShelterStove:Deinit() end

-- Refills the stove's burner from the shelter's stock (the definition's
-- wood): `hours` of burning, or the definition's refill when none is
-- given. Answers whether the wood was there; a stove that burns nothing is
-- left as it is.
function ShelterStove:Feed(hours)
    if not self:NeedsFuel() then
        Report(self, "needs no fuel")
        return false
    end
    local fed
    if hours == nil then fed = self:RefillFuel() else fed = self:RefillFuel(hours) end
    Report(self, "fed " .. tostring(fed) .. ", " .. FuelText(self))
    return fed
end
