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

-- The user's animations: "action-LieOnBed-enter", "-idle" (looping while
-- the user rests) and "-exit".
local kAnimId = "LieOnBed"
local kLoopFlag = 1 -- ANIMFLAG_LOOP

-- The action was made for its bed; it shows as the bed's resting icon, and
-- it is where a grown-up sleeps at night ("UseBed"). Lying in it counts as
-- sleeping in a bed ("SleepInBed", the main configuration's tag for it).
function BedRestAction:OnInit()
    self:SetIcon(kRestIconIndex, kIconTexture)
    -- Offered to the player: its icon shows over the bed.
    self:SetVisibleInContextMenu(true)
    self:AddTag("UseBed")
    self:AddTag("SleepInBed")
    self:SetAnimID(kAnimId)
    self:SetAnimFlagsIdle(kLoopFlag)
    Report(self, "OnInit")
end
-- Anyone may rest while the bed is free. The icon asks on every refresh
-- of the bed's icons: the question is reported when its answer changes.
function BedRestAction:IsEnabled(user)
    local enabled = not self:GetIsRunning()
    if self.lastEnabled ~= enabled then
        self.lastEnabled = enabled
        Report(self, "IsEnabled")
    end
    return enabled
end
-- Where the user lies, from the bed's own place: on the planks, a little
-- towards the head end.
function BedRestAction:GetLocalPosition(user)
    Report(self, "GetLocalPosition")
    return -0.3, 0.0, 0.45
end
-- A user tagged "Napping" rests only for a nap: kNapTime seconds of
-- gameplay once it lies down, then the rest is done (result 0). Any other
-- user rests until something else makes it get up.
local kNapTag = "Napping"
local kNapTime = 3.0
function BedRestAction:OnBegin(user)
    self.napLeft = (user and user:HasTag(kNapTag)) and kNapTime or nil
    self.napping = false
    Report(self, "OnBegin " .. (user and tostring(user:GetName()) or "nobody"))
    -- The user may say something about the bed (the comments' timeline).
    if gGameDelegate then gGameDelegate:OnActionItemUse(self:GetOwner(), user) end
end
-- While the user lies, a nap runs down and ends the rest when it is over.
function BedRestAction:OnUpdate()
    if not self.napping then return end
    self.napLeft = self.napLeft - gGame:GetElapsedGameplayTime()
    if self.napLeft > 0 then return end
    self.napping = false
    self.napLeft = nil
    self:Complete(0)
end
-- The rest ended with `result`: 0 done, 1 failed, 3 refused, 4 interrupted.
function BedRestAction:OnComplete(result)
    self.napping = false
    self.napLeft = nil
    Report(self, "OnComplete " .. tostring(result))
end
-- The user arrived and turns onto the bed; it lies down, rests, and gets
-- up again.
function BedRestAction:OnBeforeActionBegin(user, item) Report(self, "OnBeforeActionBegin") end
function BedRestAction:OnBeforeFirstAnimation(user) Report(self, "OnBeforeFirstAnimation") end
function BedRestAction:OnBeforeLoopAnimation(user)
    self.napping = self.napLeft ~= nil
    Report(self, "OnBeforeLoopAnimation")
end
function BedRestAction:OnAfterLastAnimation(user) Report(self, "OnAfterLastAnimation") end
-- Somebody came while the bed was taken: he goes away again.
function BedRestAction:OnInterractWhileRunning(user, item) Report(self, "OnInterractWhileRunning") end
function BedRestAction:OnInterrupt()
    self.napping = false
    self.napLeft = nil
    Report(self, "OnInterrupt")
end
