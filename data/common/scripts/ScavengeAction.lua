-- The scavenging action: a dweller goes through a container and takes what
-- it holds. An item action is a script class derived from
-- "VCDravonItemAction"; the game calls these hooks by name on the action,
-- and each one reports that it ran, naming the action's container.

gLua:RegisterClass("ScavengeAction", "VCDravonItemAction")

local function Report(action, hook)
    local owner = action:GetOwner()
    gConsole:Print("ScavengeAction of " .. (owner and tostring(owner:GetName()) or "nothing") .. ": " .. hook)
end

-- The action's icon over the container: the magnifier, the third tile of
-- the item-action atlas's 8 by 8 grid. Its count is the number of searches
-- the container has had (its use count, saved with it), shown once it has
-- had one.
local kIconTexture = "UI/ActionIcons_8x8"
local kSearchIconIndex = 2

-- A search takes this long, in seconds of gameplay, once it has begun.
ScavengeAction.kSearchTime = 2.0

local function ShowSearches(action)
    local owner = action:GetOwner()
    local searches = owner and owner:GetUseCount() or 0
    action:SetCount(searches, searches > 0)
    return searches
end

-- Offered to the player: its icon shows over the container. The tag
-- "Scavenge" marks the action's container as one the scavenger searches:
-- loose loot of a location goes into the nearest such container.
function ScavengeAction:OnInit()
    self:AddTag("Scavenge")
    self:SetVisibleInContextMenu(true)
    self:SetIcon(kSearchIconIndex, kIconTexture, true)
    local searches = ShowSearches(self)
    Report(self, "icon " .. kSearchIconIndex .. " of " .. kIconTexture .. ", searches " .. searches)
end
-- A container may be searched while nobody searches it.
function ScavengeAction:IsEnabled(user) return not self:GetIsRunning() end
function ScavengeAction:OnBegin(user)
    self.searchLeft = ScavengeAction.kSearchTime
    self.searcher = user
    Report(self, "OnBegin " .. (user and tostring(user:GetName()) or "nobody"))
end
-- The search runs down while it runs and is done when it is over.
function ScavengeAction:OnUpdate()
    if not self.searchLeft then return end
    self.searchLeft = self.searchLeft - gGame:GetElapsedGameplayTime()
    if self.searchLeft > 0 then return end
    self.searchLeft = nil
    self:Complete(DRAVON_ACTIONCOMPLETE_SUCCESS)
end
function ScavengeAction:OnInterrupt()
    self.searchLeft = nil
    self.searcher = nil
end

-- The search ended with `result`, one of the completion codes (3 is a
-- refusal, which has no name of its own); a search done counts on the
-- container, and a container whose class has "OnSearched" is told who
-- searched it (the supply crate hands its contents over then).
function ScavengeAction:OnComplete(result)
    self.searchLeft = nil
    local searcher = self.searcher
    self.searcher = nil
    Report(self, "OnComplete " .. tostring(result))
    local owner = self:GetOwner()
    if result == DRAVON_ACTIONCOMPLETE_SUCCESS and owner then owner:IncreaseUseCount() end
    local searches = ShowSearches(self)
    Report(self, "completed with " .. ActionCompletionName(result) ..
           ", searches " .. searches)
    if result == DRAVON_ACTIONCOMPLETE_SUCCESS and owner and owner.OnSearched then
        owner:OnSearched(searcher)
    end
end
