-- The script class of the shelter's dwellers, the entities of the template
-- "Characters/DwellerEntity" (its "Lua class"). A dweller is an item entity
-- (the game entity that carries a character's parameters), so the class
-- derives from "DravonItemEntity": the game calls these hooks by name on the
-- entity itself. For now each hook reports that it ran,
-- naming the entity; "Update" runs every game step and reports only its
-- first few calls for each dweller, so the log stays readable.

gLua:RegisterClass("DwellerEntity", "DravonItemEntity")

local kReportedUpdates = 3
local updatesSeen = {}

local function Report(entity, hook)
    gConsole:Print("DwellerEntity " .. tostring(entity:GetName()) .. ": " .. hook)
end

-- The first time the entity is set up in a run (not again after a load).
function DwellerEntity:FirstTimeInit() Report(self, "FirstTimeInit") end
-- Every set-up, after its components and its trees have started.
function DwellerEntity:Init() Report(self, "Init") end
-- Once every entity of the scene has been set up. The dweller knows its
-- bed: its tree finds it remembered as "Bed" and walks to its resting
-- action. The resident, who keeps the store, sleeps in the spare bed at the
-- top of the store's ladder; the others in the shelter's bed.
local kOwnBeds = { Resident = "SpareBed" }
function DwellerEntity:AfterInit()
    Report(self, "AfterInit")
    local bed = gEntityManager:FindEntityByName(kOwnBeds[tostring(self:GetName())] or "Bed")
    if bed then
        self:RememberEntityInBlackboard(bed, "Bed")
    end
end
function DwellerEntity:Update()
    local name = tostring(self:GetName())
    local seen = (updatesSeen[name] or 0) + 1
    updatesSeen[name] = seen
    if seen <= kReportedUpdates then
        Report(self, "Update " .. seen)
    end
end
-- The start of each day, then once every entity has had its start.
function DwellerEntity:OnDayBegin() Report(self, "OnDayBegin") end
function DwellerEntity:OnAfterDayBegin() Report(self, "OnAfterDayBegin") end
-- Hours of the day pass at once (the day ended early): the seconds and
-- whole hours skipped, and whether they were working hours.
function DwellerEntity:OnSkipTime(seconds, hours, working)
    Report(self, "OnSkipTime " .. tostring(hours) .. " h")
end
-- The entity leaves the game (its scene ends, or it is removed).
function DwellerEntity:Deinit()
    updatesSeen[tostring(self:GetName())] = nil
    Report(self, "Deinit")
end
