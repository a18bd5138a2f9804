-- The parameter rules of the sample's characters: the script class of
-- their parameter components (the configuration "DravonParamComponentConfig"
-- of the template "Characters/DwellerEntity" names no class of its own, so
-- the class is the component's: "DravonParamComponent"). The game calls
-- these methods by name, with the component as self, whenever a
-- character's parameters are stepped, ticked, bounded or tested.
--
-- The sample's rules are the least ones: every parameter has the levels 0
-- to 4, and a level moves by one step per call. Each call is written to the
-- log as "<class> #<n>: <method> <arguments>", n counting the components in
-- the order of their first call, so the log shows which rules ran for the
-- civilians and in what order.

gLua:RegisterClass("DravonParamComponent", "DravonComponent")

-- The highest level of every parameter, and the size of one step.
local kMaxLevel = 4
local kStep = 1

local componentNumbers = setmetatable({}, { __mode = "k" })
local componentCount = 0

local function Describe(value)
    if type(value) == "table" then
        local parts = {}
        for i = 1, #value do parts[#parts + 1] = tostring(value[i]) end
        return "{" .. table.concat(parts, ",") .. "}"
    end
    return tostring(value)
end

-- Writes one call of `method` on `component` with its arguments.
function DravonParamComponent.LogParameterCall(component, method, ...)
    local number = componentNumbers[component]
    if number == nil then
        componentCount = componentCount + 1
        number = componentCount
        componentNumbers[component] = number
    end
    local parts = { component.kParameterLogName .. " #" .. number .. ": " .. method }
    for i = 1, select("#", ...) do parts[#parts + 1] = Describe((select(i, ...))) end
    gConsole:Print(table.concat(parts, " "))
end

DravonParamComponent.kParameterLogName = "DravonParamComponent"

-- The entity is set up: its parameters are synchronised after this.
function DravonParamComponent:OnAfterInit() self:LogParameterCall("OnAfterInit") end
-- A dependency pass; the level methods run around it when the level
-- reactions are asked for.
function DravonParamComponent:StoreLevelParams() self:LogParameterCall("StoreLevelParams") end
function DravonParamComponent:SolveParameterDependency() self:LogParameterCall("SolveParameterDependency") end
function DravonParamComponent:PerformLevelChangeReactions() self:LogParameterCall("PerformLevelChangeReactions") end
-- Time passes: `locked` holds the names that are not to drift.
function DravonParamComponent:TickParameters(flag, locked) self:LogParameterCall("TickParameters", flag, locked) end
-- One step of `name`'s level: the sign of `step` says which way.
function DravonParamComponent:IncreaseParamLevel(name, step, behaviour)
    self:LogParameterCall("IncreaseParamLevel", name, step, behaviour)
end
function DravonParamComponent:ReduceParamLevelWithoutKill(name, amount)
    self:LogParameterCall("ReduceParamLevelWithoutKill", name, amount)
end
function DravonParamComponent:RewriteShelterParams(entity)
    self:LogParameterCall("RewriteShelterParams", entity ~= nil and tostring(entity:GetName()) or nil)
end
function DravonParamComponent:GetMaxLevel(name)
    self:LogParameterCall("GetMaxLevel", name)
    return kMaxLevel
end
function DravonParamComponent:GetParamStep(name)
    self:LogParameterCall("GetParamStep", name)
    return kStep
end
function DravonParamComponent:BlockDeath(block) self:LogParameterCall("BlockDeath", block) end
function DravonParamComponent:CheckDeath() self:LogParameterCall("CheckDeath") end
