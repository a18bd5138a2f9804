-- The script class of the shelter's bed (the template "Shelter/Bed"), an
-- item entity: once it is set up it offers its resting action. The game
-- calls every hook below by name on the bed; the bed needs only "Init".

gLua:RegisterClass("ShelterBed", "DravonItemEntity")

-- Where a user lies, from the bed's own place: on the planks, a little
-- towards the head end. The resting action is made at this place and
-- sends its users there (BedRestAction:GetLocalPosition).
ShelterBed.kRestPlace = { -0.3, 0.0, 0.45 }

function ShelterBed:FirstTimeInit() end
function ShelterBed:Init()
    if self.restAction then return end
    local place = ShelterBed.kRestPlace
    self.restAction = self:AddAction("BedRestAction", Vector:Instance(place[1], place[2], place[3]))
    if self.restAction then
        local at = self.restAction:GetDefaultLocalPosition()
        gConsole:Print(string.format("ShelterBed %s: BedRestAction added at %.2f %.2f %.2f",
                                     tostring(self:GetName()), at.x, at.y, at.z))
    end
end
function ShelterBed:AfterInit() end
function ShelterBed:Update() end
function ShelterBed:OnDayBegin() end
function ShelterBed:OnAfterDayBegin() end
function ShelterBed:Deinit() end

-- The script class of the plank bed while it is built (the template
-- "Shelter/BedFrame"), a construction site: once it is set up it offers the
-- crafting action at which its builder works (WorkbenchCraftAction.lua:
-- its begin resumes the site's run for the builder, its updates work it
-- on), kept as `craftAction`.
gLua:RegisterClass("ShelterBedFrame", "DravonItemEntity")

function ShelterBedFrame:FirstTimeInit() end
function ShelterBedFrame:Init()
    if not self.craftAction then
        self.craftAction = self:AddAction("WorkbenchCraftAction")
    end
end
function ShelterBedFrame:AfterInit() end
function ShelterBedFrame:Update() end
function ShelterBedFrame:OnDayBegin() end
function ShelterBedFrame:OnAfterDayBegin() end
function ShelterBedFrame:Deinit() end
