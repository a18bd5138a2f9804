-- The action through which a dweller trades with a trader: every trader of
-- the sample carries it (TraderEntity.lua adds it when the trader is set
-- up). It is offered while the trader's trade is open (its tree removes the
-- tag "TradeDisabled" once it has greeted the house) and nobody else is
-- trading with it. A dweller who runs it starts the trade with the trader:
-- the trader's trading component opens the "Trading" panel for the two of
-- them, and the action ends at once; the panel ends the dweller's errand
-- when it closes.

gLua:RegisterClass("TradeAction", "VCDravonItemAction")

local kIconTexture = "UI/ActionIcons_8x8"
local kTradeIconIndex = 9
local kCompleted = 0

function TradeAction:OnInit()
    self:SetIcon(kTradeIconIndex, kIconTexture)
    self:SetVisibleInContextMenu(true)
end
-- The dweller deals from a step east of the trader: inside the entry when
-- the trader stands on the porch.
local kDealPlace = { 1.0, 0.0, 0.0 }
function TradeAction:GetLocalPosition(user)
    return kDealPlace[1], kDealPlace[2], kDealPlace[3]
end
function TradeAction:IsEnabled(user)
    local trader = self:GetOwner()
    return trader ~= nil and not trader:HasTag("TradeDisabled") and not self:GetIsRunning()
end
function TradeAction:OnBegin(user)
    local trader = self:GetOwner()
    gConsole:Print("TradeAction: " .. (user and tostring(user:GetName()) or "nobody") .. " trades with "
        .. (trader and tostring(trader:GetName()) or "nobody"))
    if trader and user then trader:StartTrading(user) end
    self:Complete(kCompleted)
end
