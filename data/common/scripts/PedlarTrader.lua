-- The script class of the pedlar's trading component (the trading
-- configuration of the template "Characters/TraderEntity" names it). The
-- component calls "SetupTrader" once it is added to the pedlar, and
-- "EndTrading" with the result of every trade or request it closes: 0 when
-- the offer was refused, 1 when it was accepted, 4 when it was accepted with
-- an item the pedlar wanted most. Both log a line, the trace of the pedlar's
-- dealings a player or a modder finds in the log.

gLua:RegisterClass("PedlarTrader", "DravonComponent")

local function Log(text)
    gConsole:Print("[PedlarTrader] " .. text)
end

local function TraderName(trader)
    local host = trader:GetMyHost()
    return host and tostring(host:GetName()) or "nobody"
end

function PedlarTrader:OnAddToHost() end
function PedlarTrader:OnRemoveFromHost() end
function PedlarTrader:SetupTrader() Log("SetupTrader " .. TraderName(self)) end
function PedlarTrader:EndTrading(result) Log("EndTrading " .. TraderName(self) .. " " .. tostring(result)) end
