-- The script class of the sample's traders, the entities of the template
-- "Characters/TraderEntity" (its "Lua class"), item entities: once a trader
-- is set up it offers the action through which a dweller trades with it
-- (TradeAction.lua), kept as `tradeAction`. The game calls every hook
-- below by name on the trader.

gLua:RegisterClass("TraderEntity", "DravonItemEntity")

function TraderEntity:FirstTimeInit() end
function TraderEntity:Init()
    if not self.tradeAction then
        self.tradeAction = self:AddAction("TradeAction")
    end
end
function TraderEntity:AfterInit() end
function TraderEntity:Update() end
function TraderEntity:OnDayBegin() end
function TraderEntity:OnAfterDayBegin() end
function TraderEntity:Deinit() end
