-- The plain using action of an item, here the lying-down action of the
-- sleeping place on the floor: the user lies where the place is. The game
-- calls these hooks by name on the action.

gLua:RegisterClass("UseItemAction", "VCDravonItemAction")

-- The action's icon: the resting icon of the item-action atlas.
function UseItemAction:OnInit()
    self:SetIcon(0, "UI/ActionIcons_8x8")
    self:SetVisibleInContextMenu(true)
end
-- Anyone may lie down while the place is free.
function UseItemAction:IsEnabled(user)
    return not self:GetIsRunning()
end
-- The user lies on the place itself.
function UseItemAction:GetLocalPosition(user)
    return 0.0, 0.0, 0.0
end
