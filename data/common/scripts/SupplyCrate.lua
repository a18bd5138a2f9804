-- The script class of the store's supply crate (the template
-- "Shelter/SupplyCrate"), an item entity holding the household's supplies.
-- Once set up it offers the scavenging action ("ScavengeAction"); a search
-- done hands everything the crate holds to the dweller who searched it
-- (GiveAllEquipmentElementsTo), which by day opens the storage screen with
-- the shelter's stock beside the crate. The crate stays where it is,
-- empty or not, and may be searched again.

gLua:RegisterClass("SupplyCrate", "DravonItemEntity")

local function Report(crate, what)
    gConsole:Print("SupplyCrate " .. tostring(crate:GetName()) .. ": " .. what)
end

function SupplyCrate:FirstTimeInit() end
function SupplyCrate:Init()
    if not self.searchAction then
        self.searchAction = self:AddAction("ScavengeAction")
    end
end
function SupplyCrate:AfterInit() end
function SupplyCrate:Update() end
function SupplyCrate:OnDayBegin() end
function SupplyCrate:OnAfterDayBegin() end
function SupplyCrate:Deinit() end

-- Called by the scavenging action once a search by `searcher` is done.
function SupplyCrate:OnSearched(searcher)
    if not searcher then return end
    Report(self, "searched by " .. tostring(searcher:GetName()) .. ", hands over what it holds")
    self:GiveAllEquipmentElementsTo(searcher)
end
