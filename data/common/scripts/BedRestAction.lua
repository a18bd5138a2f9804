-- The resting action of the shelter's bed: a dweller lies down on the
-- planks. An item action is a script class derived from
-- "VCDravonItemAction"; the game calls these hooks by name on the action,
-- and each one reports that it ran, naming the action's bed.

gLua:RegisterClass("BedRestAction", "VCDravonItemAction")

local function Report(action, hook)
    local owner = action:GetOwner()
    gConsole:Print("BedRestAction of " .. (owner and tostring(owner:GetName()) or "nothing") .. ": " .. hook)
end

-- The action's icon above the bed: the resting icon, the first of the
-- item-action atlas's 8 by 8 grid.
local kIconTexture = "UI/ActionIcons_8x8"
local kRestIconIndex = 0

-- The action was made for its bed; it shows as the bed's resting icon, and
-- it is where a grown-up sleeps at night ("UseBed").
function BedRestAction:OnInit()
    self:SetIcon(kRestIconIndex, kIconTexture)
    self:AddTag("UseBed")
    Report(self, "OnInit")
end
-- Anyone may rest while the bed is free.
function BedRestAction:IsEnabled(user)
    Report(self, "IsEnabled")
    return not self:GetIsRunning()
end
-- Where the user lies, from the bed's own place: on the planks, a little
-- towards the head end.
function BedRestAction:GetLocalPosition(user)
    Report(self, "GetLocalPosition")
    return -0.3, 0.0, 0.45
end
function BedRestAction:OnBegin(user)
    Report(self, "OnBegin " .. (user and tostring(user:GetName()) or "nobody"))
end
-- The rest ended with `result`: 0 done, 1 failed, 3 refused, 4 interrupted.
function BedRestAction:OnComplete(result) Report(self, "OnComplete " .. tostring(result)) end
