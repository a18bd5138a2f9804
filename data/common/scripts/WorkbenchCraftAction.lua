-- The crafting action of the hall's workbench: a dweller works at the
-- bench. Beginning it begins or resumes the bench's crafting run for the
-- user (the crafting panel opens for a new order); while it runs, each
-- update works the run's user phase on and shows its progress on the
-- icon. The game calls these hooks by name on the action.

gLua:RegisterClass("WorkbenchCraftAction", "VCDravonItemAction")

local function Report(action, text)
    local owner = action:GetOwner()
    gConsole:Print("WorkbenchCraftAction of " .. (owner and tostring(owner:GetName()) or "nothing") .. ": " .. text)
end

-- The action's icon above the bench: the fifth tile of the item-action
-- atlas's 8 by 8 grid (the arrow into the disc). Its count is the number of
-- the item the bench works on, 1 between orders; the crafting component's
-- script class (WorkbenchCrafter.lua) keeps it up to date.
local kIconTexture = "UI/ActionIcons_8x8"
local kCraftIconIndex = 4
local kFirstItem = 1

-- The action was made for its bench; it is the bench's "UseCrafter"
-- action (where an order's site sends its operator), and its icon shows
-- whether the bench is free or at work, also while somebody works there.
function WorkbenchCraftAction:OnInit()
    self:SetIcon(kCraftIconIndex, kIconTexture)
    self:AddTag("UseCrafter")
    self:SetVisibleInContextMenu(true)
    self:SetVisibleWhenRunning(true)
    self:SetCount(kFirstItem, true)
    Report(self, "OnInit")
end
-- Anyone may come to the bench: one who comes while it is in use waits
-- his turn (OnInterractWhileRunning).
function WorkbenchCraftAction:IsEnabled(user)
    return true
end
-- The user stands in front of the bench's middle.
function WorkbenchCraftAction:GetLocalPosition(user)
    return 0.0, 0.0, 0.0
end
-- The user takes up the work: the bench begins (or resumes) its run for
-- him, and the icon turns to its look of an action in use.
function WorkbenchCraftAction:OnBegin(user)
    local bench = self:GetOwner()
    local admitted = bench ~= nil and bench:ContinueCrafting(user)
    self:ShowProgressAnimation(false)
    Report(self, "OnBegin " .. (user and tostring(user:GetName()) or "nobody") .. ", admitted " .. tostring(admitted))
end
-- While the user works, the run's user phase goes on and its progress
-- shows on the icon (nothing runs yet while the panel waits for a choice).
function WorkbenchCraftAction:OnUpdate()
    local bench = self:GetOwner()
    if bench == nil then return end
    bench:TickCrafting()
    local progress = bench:GetCraftingProgress()
    if progress >= 0 then self:UpdateProgress(progress) end
end
-- The work ended with `result`: 0 done, 1 failed, 3 refused, 4 interrupted.
function WorkbenchCraftAction:OnComplete(result)
    self:HideProgressAnimation(false)
    Report(self, "OnComplete " .. tostring(result))
end
function WorkbenchCraftAction:OnBeforeActionBegin(user, item) end
function WorkbenchCraftAction:OnBeforeFirstAnimation(user) end
function WorkbenchCraftAction:OnBeforeLoopAnimation(user) end
function WorkbenchCraftAction:OnAfterLastAnimation(user) end
function WorkbenchCraftAction:OnInterractWhileRunning(user, item) end
-- The user was called away: the bench keeps the run for him to resume.
function WorkbenchCraftAction:OnInterrupt()
    local bench = self:GetOwner()
    if bench ~= nil then bench:OnCraftingInterrupted() end
    self:HideProgressAnimation(false)
    Report(self, "OnInterrupt")
end
