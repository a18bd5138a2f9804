-- The action every smart item gets with its item-action tree: a dweller
-- that uses the item runs the item's own tree. The game calls these hooks
-- by name on the action. The tag "TreeItem" is what the smart-item task
-- searches the items' actions for.

gLua:RegisterClass("TreeItemAction", "VCDravonItemAction")

function TreeItemAction:OnInit()
    self:AddTag("TreeItem")
    -- Offered to the player: its icon shows over the item.
    self:SetVisibleInContextMenu(true)
end
-- Anyone may use the item while nobody else does.
function TreeItemAction:IsEnabled(user)
    return not self:GetIsRunning()
end
-- The user stands at the item itself.
function TreeItemAction:GetLocalPosition(user)
    return 0.0, 0.0, 0.0
end
