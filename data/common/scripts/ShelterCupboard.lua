-- The script class of the kitchen cupboard (the template
-- "Shelter/Cupboard"), an item entity: once it is set up it offers its
-- chopping action. The game calls every hook below by name on the
-- cupboard; it needs only "Init".

gLua:RegisterClass("ShelterCupboard", "DravonItemEntity")

function ShelterCupboard:FirstTimeInit() end
function ShelterCupboard:Init()
    if not self.chopAction then
        self.chopAction = self:AddAction("ChopAction")
    end
end
function ShelterCupboard:AfterInit() end
function ShelterCupboard:Update() end
function ShelterCupboard:OnDayBegin() end
function ShelterCupboard:OnAfterDayBegin() end
function ShelterCupboard:Deinit() end
