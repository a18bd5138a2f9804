-- The script of the scene "Ruins", the house on Sedge Lane: the game runs
-- it once the scene is loaded.
-- The night's flow calls the scene's hooks; each logs what it was given.

local function Log(text)
    gConsole:Print("Ruins.lua: " .. text)
end

local function Arguments(...)
    local parts = {}
    for i = 1, select("#", ...) do
        parts[#parts + 1] = tostring((select(i, ...)))
    end
    return "(" .. table.concat(parts, ", ") .. ")"
end

if DravonScene then
    -- The night at the house begins.
    function DravonScene:OnEnterScavenge(...)
        Log("OnEnterScavenge" .. Arguments(...))
    end
end

Log("the house on Sedge Lane is set up")
