-- The script classes of the Warehouse's items, both item entities. The
-- game calls every hook below by name on them; they need only "Init".
--  - "WarehouseContainer", the crate and the tool chest: once set up, each
--    offers the scavenging action ("ScavengeAction"), which makes it a
--    container the scavenger searches and the one loose loot nearby goes
--    into.
--  - "WarehousePallets", the stack of pallets: once set up, it offers its
--    chopping action ("ChopAction").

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

for _, hook in ipairs(kQuietHooks) do
    WarehouseContainer[hook] = function(self) end
    WarehousePallets[hook] = function(self) end
end
