-- The script class of the hall's workbench's crafting component (the
-- crafting configuration of the template "Shelter/Workbench" names it).
-- The component tells it of each run's stages; it shows the order's count
-- on the bench's crafting action (ShelterWorkbench.lua keeps it as the
-- bench's `craftAction`) and logs each stage as "[WorkbenchCrafter] ...".

gLua:RegisterClass("WorkbenchCrafter", "DravonComponent")

local function Log(text)
    gConsole:Print("[WorkbenchCrafter] " .. text)
end

local function CraftActionOf(crafter)
    local bench = crafter:GetMyHost()
    return bench and bench.craftAction or nil
end

function WorkbenchCrafter:OnAddToHost() end
function WorkbenchCrafter:OnRemoveFromHost() end
function WorkbenchCrafter:SetupCrafter(triggerable) Log("SetupCrafter " .. tostring(triggerable)) end
-- The number of the item in work (or of the products waiting), and the
-- order's size: the count shows "n/total" for an order of more than one.
function WorkbenchCrafter:OnItemCountUpdated(count)
    local action = CraftActionOf(self)
    if action then action:SetCount(count, true) end
    Log("OnItemCountUpdated " .. tostring(count))
end
-- A total of 0 ends the order (made or cancelled): the idle bench shows
-- the "1" of the next order's first item again, as it did before the first.
local kFirstItem = 1
function WorkbenchCrafter:OnItemCountTotalUpdated(total)
    local action = CraftActionOf(self)
    if action then
        action:SetCountTotal(total)
        if total == 0 then action:SetCount(kFirstItem, true) end
    end
    Log("OnItemCountTotalUpdated " .. tostring(total))
end
function WorkbenchCrafter:OnBeginCrafting() Log("OnBeginCrafting") end
function WorkbenchCrafter:OnResumeCrafting() Log("OnResumeCrafting") end
function WorkbenchCrafter:OnDeviceCraftingBegin() Log("OnDeviceCraftingBegin") end
function WorkbenchCrafter:OnDeviceCraftingProgressUpdate(progress) end
function WorkbenchCrafter:OnCraftingComplete() Log("OnCraftingComplete") end
function WorkbenchCrafter:UpdateCrafterProgressAfterLoad(progress, deviceProgress)
    local action = CraftActionOf(self)
    if action and progress >= 0 then action:UpdateProgress(progress) end
end
