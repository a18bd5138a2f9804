-- The Warehouse scene's own script: the game runs it once the scene is
-- loaded. The campaign calls the scene's hooks as it enters and leaves the
-- location; each logs what it was given, so that a player or a modder
-- finds the night's course in the log. The hooks answer only while the
-- Warehouse is the scene: the next scene's script replaces those it
-- defines, and the others stay quiet.

local kSceneName = "Warehouse"

local function Log(text)
    gConsole:Print("Warehouse.lua: " .. text)
end

local function Arguments(...)
    local parts = {}
    for i = 1, select("#", ...) do
        parts[#parts + 1] = tostring((select(i, ...)))
    end
    return "(" .. table.concat(parts, ", ") .. ")"
end

local function InWarehouse()
    return gGame == nil or gGame:IsLastSwitchedSceneEqual(kSceneName)
end

if DravonScene then
    -- Before the saved state is applied: false (not the shelter) and
    -- whether this is the location's first visit of the run.
    function DravonScene:OnBeforeInit(...)
        if InWarehouse() then Log("OnBeforeInit" .. Arguments(...)) end
    end
    -- Once the saved state is applied, before the scene starts.
    function DravonScene:Init(...)
        if InWarehouse() then Log("Init" .. Arguments(...)) end
    end
    -- Once the scavenger is in and the loot and characters are placed:
    -- whether this was the first visit.
    function DravonScene:OnAfterInit(...)
        if InWarehouse() then Log("OnAfterInit" .. Arguments(...)) end
    end
    -- The night at the warehouse begins.
    function DravonScene:OnEnterScavenge(...)
        if InWarehouse() then Log("OnEnterScavenge" .. Arguments(...)) end
    end
    -- The scavenger leaves: the location is about to be saved.
    function DravonScene:OnSaveScavengeState(...)
        if InWarehouse() then Log("OnSaveScavengeState" .. Arguments(...)) end
    end
end

Log("the warehouse is loaded")
