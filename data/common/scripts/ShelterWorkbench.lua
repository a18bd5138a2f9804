-- The script class of the hall's workbench (the template
-- "Shelter/Workbench"), an item entity that crafts: once it is set up it
-- offers its crafting action (WorkbenchCraftAction.lua), kept as
-- `craftAction` for its crafting component's script class
-- (WorkbenchCrafter.lua), which shows the order's count on it. The game
-- calls every hook below by name on the workbench.

gLua:RegisterClass("ShelterWorkbench", "DravonItemEntity")

function ShelterWorkbench:FirstTimeInit() end
function ShelterWorkbench:Init()
    if not self.craftAction then
        self.craftAction = self:AddAction("WorkbenchCraftAction")
    end
end
function ShelterWorkbench:AfterInit() end
function ShelterWorkbench:Update() end
function ShelterWorkbench:OnDayBegin() end
function ShelterWorkbench:OnAfterDayBegin() end
function ShelterWorkbench:OnSkipTime() end
function ShelterWorkbench:Deinit() end
