-- The action through which a dweller answers the door: a caller who asks
-- something gets it from its visit when it arrives (the traders and a
-- forced join answer otherwise). A dweller who runs it opens the door to
-- the caller: the visits system hears of it, and the caller's visit opens
-- the panel "Visit" with the caller's request. The action ends at once.

gLua:RegisterClass("VisitAction", "VCDravonItemAction")

-- The results an ending action reports.
local kCompleted = 0

-- Offered to the player: its icon, a door, shows over the caller.
local kIconTexture = "UI/ActionIcons_8x8"
local kDoorIconIndex = 8
function VisitAction:OnInit()
    self:SetIcon(kDoorIconIndex, kIconTexture)
    self:SetVisibleInContextMenu(true)
end
-- The dweller answers from a step inside the entry, east of the caller
-- (the callers come to the porch in the west wall, facing the house), out
-- of the yard.
local kAnswerPlace = { 1.0, 0.0, 0.0 }
function VisitAction:GetLocalPosition(user)
    return kAnswerPlace[1], kAnswerPlace[2], kAnswerPlace[3]
end
-- One dweller at the door at a time.
function VisitAction:IsEnabled(user) return not self:GetIsRunning() end
function VisitAction:OnBegin(user)
    local caller = self:GetOwner()
    gConsole:Print("VisitAction: " .. (user and tostring(user:GetName()) or "nobody") .. " opens the door to "
        .. (caller and tostring(caller:GetName()) or "nobody"))
    if caller then gDravonVisitsSystem:OnVisitAction(caller, user) end
    self:Complete(kCompleted)
end
