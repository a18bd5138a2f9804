-- The script class of the hall's stove (the template "Shelter/Stove"), an
-- item entity that burns wood: scripts light it with TurnOn and feed it
-- with RefillFuel. The game calls every hook below by name on the stove.

gLua:RegisterClass("ShelterStove", "DravonItemEntity")

function ShelterStove:FirstTimeInit() end
function ShelterStove:Init() end
function ShelterStove:AfterInit() end
function ShelterStove:Update() end
function ShelterStove:OnDayBegin() end
function ShelterStove:OnAfterDayBegin() end
function ShelterStove:Deinit() end
