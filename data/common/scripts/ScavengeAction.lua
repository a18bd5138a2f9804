-- The scavenging action: a dweller goes through a container and takes what
-- it holds. An item action is a script class derived from
-- "VCDravonItemAction"; the game calls these hooks by name on the action,
-- and each one reports that it ran, naming the action's container.

gLua:RegisterClass("ScavengeAction", "VCDravonItemAction")

local function Report(action, hook)
    local owner = action:GetOwner()
    gConsole:Print("ScavengeAction of " .. (owner and tostring(owner:GetName()) or "nothing") .. ": " .. hook)
end

-- Offered to the player: its icon shows over the container. The tag
-- "Scavenge" marks the action's container as one the scavenger searches:
-- loose loot of a location goes into the nearest such container.
function ScavengeAction:OnInit()
    self:AddTag("Scavenge")
    self:SetVisibleInContextMenu(true)
end
-- A container may be searched while nobody searches it.
function ScavengeAction:IsEnabled(user) return not self:GetIsRunning() end
function ScavengeAction:OnBegin(user)
    Report(self, "OnBegin " .. (user and tostring(user:GetName()) or "nobody"))
end
-- The search ended with `result`: 0 done, 1 failed, 3 refused, 4 interrupted.
function ScavengeAction:OnComplete(result) Report(self, "OnComplete " .. tostring(result)) end
