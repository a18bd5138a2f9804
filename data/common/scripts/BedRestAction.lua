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
    self:SetIcon(kRestIconIndex, kIconTexture, true)
    Report(self, "icon " .. kRestIconIndex .. " of " .. kIconTexture)
    -- Offered to the player: its icon shows over the bed.
    self:SetVisibleInContextMenu(true)
    self:AddTag("UseBed")
    self:AddTag("SleepInBed")
    -- The gamepad's ring offers the bed as its need to rest.
    self:AddTag("RadialMenu_UseBed")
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
-- Where the user lies, from the bed's own place: the place the bed made
-- the action at (ShelterBed.kRestPlace).
function BedRestAction:GetLocalPosition(user)
    Report(self, "GetLocalPosition")
    local at = self:GetDefaultLocalPosition()
    return at.x, at.y, at.z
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
    -- How tired the user lies down: the parameter's value and its level.
    if user and user.GetParameterValue then
        local tired, level = user:GetParameterValue("Tired")
        Report(self, string.format("%s lies down Tired %.2f at level %d", tostring(user:GetName()), tired, level))
    end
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
    self:Complete(DRAVON_ACTIONCOMPLETE_SUCCESS)
end
-- The rest ended with `result`, one of the completion codes (3 is a
-- refusal, which has no name of its own).
function BedRestAction:OnComplete(result)
    self.napping = false
    self.napLeft = nil
    Report(self, "OnComplete " .. tostring(result))
    Report(self, "completed with " .. ActionCompletionName(result))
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
