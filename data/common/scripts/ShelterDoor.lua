-- The script class of the shelter's inner door (the template
-- "Shelter/Door"), an item entity: once it is set up it offers its three
-- actions, each of the class "DoorAction" and known by its tag, as the
-- characters passing the door look for them.

gLua:RegisterClass("ShelterDoor", "DravonItemEntity")

function ShelterDoor:FirstTimeInit() end
function ShelterDoor:Init()
    if not self.toggleAction then
        self.toggleAction = self:AddAction("DoorAction")
        self.toggleAction:AddTag("ToggleDoor")
        self.unlockAction = self:AddAction("DoorAction")
        self.unlockAction:AddTag("UnlockAction")
        self.lockAction = self:AddAction("DoorAction")
        self.lockAction:AddTag("LockDoor")
    end
end
function ShelterDoor:AfterInit() end
function ShelterDoor:Update() end
function ShelterDoor:OnDayBegin() end
function ShelterDoor:OnAfterDayBegin() end
function ShelterDoor:Deinit() end
