-- The playing action of the shelter's guitar: a dweller plays for a while.
-- Its tag "GuitarAction" is what the player's guitar player component
-- answers to: it starts a track as the action begins and stops it as the
-- action ends. The game calls these hooks by name on the action.

gLua:RegisterClass("GuitarPlayAction", "VCDravonItemAction")

local kIconTexture = "UI/ActionIcons_8x8"
local kPlayIconIndex = 7
local kPlayTime = 20.0

function GuitarPlayAction:OnInit()
    self:AddTag("GuitarAction")
    self:SetIcon(kPlayIconIndex, kIconTexture)
    self:SetVisibleInContextMenu(true)
end
-- One player at a time.
function GuitarPlayAction:IsEnabled(user) return not self:GetIsRunning() end
function GuitarPlayAction:OnBegin(user) self.playLeft = kPlayTime end
function GuitarPlayAction:OnUpdate()
    if not self.playLeft then return end
    self.playLeft = self.playLeft - gGame:GetElapsedGameplayTime()
    if self.playLeft > 0 then return end
    self.playLeft = nil
    self:Complete(0)
end
function GuitarPlayAction:OnComplete(result) self.playLeft = nil end
