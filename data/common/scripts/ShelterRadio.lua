-- The script class of the shelter's radio (the template "Shelter/Radio"):
-- its listening action is the player's way to the set. The smart-item action
-- the item makes for its tree stays for the dwellers' own visits, without an
-- icon of its own, so that the player sees one radio icon only. The game
-- calls every hook below by name.

gLua:RegisterClass("ShelterRadio", "DravonItemEntity")

function ShelterRadio:Init()
    if not self.listenAction then
        self.listenAction = self:AddAction("RadioListenAction")
    end
end
-- The tree's action is made after Init.
function ShelterRadio:AfterInit()
    local treeAction = self:GetActionWithTag("TreeItem")
    if treeAction then treeAction:SetVisibleInContextMenu(false) end
end
for _, hook in ipairs({"FirstTimeInit", "Update", "OnDayBegin", "OnAfterDayBegin", "OnSkipTime", "Deinit"}) do
    ShelterRadio[hook] = function(self) end
end
