-- The script class of the sleeping place on the floor (the template
-- "Shelter/SleepingFloor"), an item entity: once it is set up it offers
-- its lying-down action. The game calls every hook below by name.

gLua:RegisterClass("ShelterSleepingFloor", "DravonItemEntity")

function ShelterSleepingFloor:FirstTimeInit() end
function ShelterSleepingFloor:Init()
    if not self.lieAction then
        self.lieAction = self:AddAction("UseItemAction")
    end
end
function ShelterSleepingFloor:AfterInit() end
function ShelterSleepingFloor:Update() end
function ShelterSleepingFloor:OnDayBegin() end
function ShelterSleepingFloor:OnAfterDayBegin() end
function ShelterSleepingFloor:Deinit() end
