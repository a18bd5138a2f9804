-- The script class of the shelter's bed (the template "Shelter/Bed"), an
-- item entity: once it is set up it offers its resting action. The game
-- calls every hook below by name on the bed; the bed needs only "Init".

gLua:RegisterClass("ShelterBed", "DravonItemEntity")

function ShelterBed:FirstTimeInit() end
function ShelterBed:Init()
    if not self.restAction then
        self.restAction = self:AddAction("BedRestAction")
    end
end
function ShelterBed:AfterInit() end
function ShelterBed:Update() end
function ShelterBed:OnDayBegin() end
function ShelterBed:OnAfterDayBegin() end
function ShelterBed:Deinit() end
