-- The chopping action: a dweller breaks a piece of furniture up for
-- firewood. An item action is a script class derived from
-- "VCDravonItemAction"; the game calls these hooks by name on the action.
-- Once the user has hacked at it for kChopTime seconds of gameplay the
-- action completes (result 0), and the item's chopping component turns it
-- into debris holding what it kept and the wood it gave.

gLua:RegisterClass("ChopAction", "VCDravonItemAction")

local function Report(action, hook)
    local owner = action:GetOwner()
    gConsole:Print("ChopAction of " .. (owner and tostring(owner:GetName()) or "nothing") .. ": " .. hook)
end

local kIconTexture = "UI/ActionIcons_8x8"
local kChopIconIndex = 3
local kChopTime = 4.0

function ChopAction:OnInit()
    self:SetIcon(kChopIconIndex, kIconTexture)
end
-- One dweller chops at a time.
function ChopAction:IsEnabled(user) return not self:GetIsRunning() end
function ChopAction:OnBegin(user)
    self.chopLeft = kChopTime
    Report(self, "OnBegin " .. (user and tostring(user:GetName()) or "nobody"))
end
function ChopAction:OnUpdate()
    if not self.chopLeft then return end
    self.chopLeft = self.chopLeft - gGame:GetElapsedGameplayTime()
    if self.chopLeft > 0 then return end
    self.chopLeft = nil
    self:Complete(0)
end
-- The chopping ended with `result`: 0 done, 1 failed, 3 refused, 4
-- interrupted (the cupboard stays whole unless it was done).
function ChopAction:OnComplete(result)
    self.chopLeft = nil
    Report(self, "OnComplete " .. tostring(result))
end
function ChopAction:OnInterrupt()
    self.chopLeft = nil
    Report(self, "OnInterrupt")
end
