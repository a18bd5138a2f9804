-- The script class of the sample's raider, the entities of the template
-- "Characters/RaiderEntity" (its "Lua class"). A raider is an enemy entity,
-- so the class derives from "DravonEnemyEntity"; the game calls the hooks
-- by name on the entity itself, and those not defined here are the game
-- entity's empty ones.

gLua:RegisterClass("RaiderEntity", "DravonEnemyEntity")

-- The gun a raider holds from the start: its template's starting equipment
-- brings one, with the ammunition its tree shoots.
local kWeapon = "Carbine"

-- Once every entity of the scene has been set up (its body among them):
-- the raider equips its gun and takes it in hand, so that its tree finds
-- the weapon in "CarriedItem". A raider without the gun in its equipment
-- stays unarmed, and the log says so.
function RaiderEntity:AfterInit()
    if not self:EquipItem(kWeapon) then
        gConsole:Print("RaiderEntity " .. tostring(self:GetName()) .. ": no " .. kWeapon .. " to take in hand")
        return
    end
    self:CarryItem(kWeapon, 0)
end
