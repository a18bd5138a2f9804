-- The playing action of a child's toy: a child plays with the toy for the
-- time its child-play component gives. The component sets the action up
-- through the three setters below once it joins the toy; the game calls
-- the other hooks by name on the action. The tag "ChildPlay" is how the
-- component and the children's trees find the action.

gLua:RegisterClass("ChildPlayAction", "VCDravonItemAction")

local kIconTexture = "UI/ActionIcons_8x8"
local kPlayIconIndex = 6

function ChildPlayAction:OnInit()
    self:AddTag("ChildPlay")
    self:SetIcon(kPlayIconIndex, kIconTexture)
    self.playTime = 10.0
end
-- The child's animation tag, the toy's animations while played with and
-- while idle, and how long a play lasts (seconds of gameplay).
function ChildPlayAction:SetAnimations(childTag, itemAnimation, duration, idleItemAnimation)
    self.childAnimationTag = childTag
    self.itemAnimation = itemAnimation
    self.idleItemAnimation = idleItemAnimation
    self.playTime = duration
end
function ChildPlayAction:SetOnlyOncePerDay(onlyOnce) self.onlyOncePerDay = onlyOnce end
function ChildPlayAction:SetEnableAfterNightWithChild(enable) self.enableAfterNightWithChild = enable end
-- One child plays at a time.
function ChildPlayAction:IsEnabled(user) return not self:GetIsRunning() end
function ChildPlayAction:OnBegin(user) self.playLeft = self.playTime end
function ChildPlayAction:OnUpdate()
    if not self.playLeft then return end
    self.playLeft = self.playLeft - gGame:GetElapsedGameplayTime()
    if self.playLeft > 0 then return end
    self.playLeft = nil
    self:Complete(0)
end
function ChildPlayAction:OnComplete(result) self.playLeft = nil end
