-- The script classes of the scavenge locations' items, all item entities.
-- The game calls every hook below by name on them; they need only "Init".
--  - "WarehouseContainer", the crate and the tool chest: once set up, each
--    offers the scavenging action ("ScavengeAction"), which makes it a
--    container the scavenger searches and the one loose loot nearby goes
--    into.
--  - "WarehousePallets", the stack of pallets: once set up, it offers its
--    chopping action ("ChopAction").
--  - "HouseContainer", the pantry and the wood box of the house on Sedge
--    Lane: like the Warehouse's containers they offer the scavenging
--    action, and a search done hands everything the container holds to the
--    searcher, who carries it home ("HouseContainer <name>: searched by
--    <dweller>, hands over what it holds").

local function OfferAction(item, field, actionClass)
    if not item[field] then
        item[field] = item:AddAction(actionClass)
    end
end

local kQuietHooks = { "FirstTimeInit", "AfterInit", "Update", "OnDayBegin", "OnAfterDayBegin", "Deinit" }

gLua:RegisterClass("WarehouseContainer", "DravonItemEntity")
function WarehouseContainer:Init() OfferAction(self, "searchAction", "ScavengeAction") end

gLua:RegisterClass("WarehousePallets", "DravonItemEntity")
function WarehousePallets:Init() OfferAction(self, "chopAction", "ChopAction") end

gLua:RegisterClass("HouseContainer", "DravonItemEntity")
function HouseContainer:Init() OfferAction(self, "searchAction", "ScavengeAction") end
function HouseContainer:OnSearched(searcher)
    if not searcher then return end
    gConsole:Print("HouseContainer " .. tostring(self:GetName()) .. ": searched by " ..
                   tostring(searcher:GetName()) .. ", hands over what it holds")
    self:GiveAllEquipmentElementsTo(searcher)
end

for _, hook in ipairs(kQuietHooks) do
    WarehouseContainer[hook] = function(self) end
    WarehousePallets[hook] = function(self) end
    HouseContainer[hook] = function(self) end
end
