-- The script class of a box already searched (the template
-- "Shelter/SearchBox"), an item entity that holds nothing: last night's
-- scavenger went through it before the story begins. When it is set up its
-- search is done at once (its "ScavengeAction" begun and completed), which
-- marks the empty box for removal; the box goes at the next day's begin,
-- as its remove-after-use configuration asks.

gLua:RegisterClass("SearchBox", "DravonItemEntity")

local function Report(box, hook)
    gConsole:Print("SearchBox " .. tostring(box:GetName()) .. ": " .. hook)
end

function SearchBox:FirstTimeInit() end
function SearchBox:Init()
    if self.searched then return end
    self.searched = true
    local search = self:AddAction("ScavengeAction")
    if not search then return end
    search:Begin(nil)
    if search:GetIsRunning() then
        search:Complete(0)
        Report(self, "searched")
    end
end
function SearchBox:AfterInit() end
function SearchBox:Update() end
function SearchBox:OnDayBegin() Report(self, "OnDayBegin") end
function SearchBox:OnAfterDayBegin() end
-- The box leaves the game: its scene ends, or it was removed.
function SearchBox:Deinit() Report(self, "Deinit") end
