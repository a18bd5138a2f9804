-- The parameter rules of the sample's characters: the script class of
-- their parameter components (the configuration "DravonParamComponentConfig"
-- of the template "Characters/DwellerEntity" names no class of its own, so
-- the class is the component's: "DravonParamComponent"). The game calls
-- these methods by name, with the component as self, whenever a
-- character's parameters are stepped, ticked, bounded or tested.
--
-- Every parameter has the levels 0 to 4, and a level step moves by one.
-- Each call is written to the log as "<class> #<n>: <method> <arguments>",
-- n counting the components in the order of their first call, so the log
-- shows which rules ran for the civilians and in what order.
--
-- The daily rules and the level steps (kDailyRules; the home's controller,
-- which derives from this class, has neither): each morning's tick moves a dweller's needs on a
-- scale of 0 to 100, whose level is the value's fifth (0 below 20, 4 from
-- 80 on). Hunger and thirst grow every night; sleep in a bed rests more
-- than the floor, and a night out scavenging tires; in winter the cold
-- creeps in unless the home's "Heat" is kept above 15; a bad wound
-- festers and a light one heals; sickness gets worse once it is bad or
-- the dweller is freezing, and passes otherwise. Eating, drinking,
-- medicine and bandages bring the values down through the items'
-- influences. Every need at level 3 or more weighs on the dweller's
-- "Depressed", whose bands give the "Morale" level ("Broken" is 4); the
-- daily trauma of the emotion configuration makes a broken dweller leave.
-- A need other than tiredness that reaches the top kills the dweller at
-- the morning's death check, through the entity's own death with the need's name as the
-- cause, logged as "[DravonParamComponent] <entity> (<name key>) died of
-- <need>"; a morning that leaves a dweller broken logs "... is in despair".

gLua:RegisterClass("DravonParamComponent", "DravonComponent")

-- The highest level of every parameter, and the size of one step.
local kMaxLevel = 4
local kStep = 1
-- The daily needs' scale: its top kills, a level spans a fifth of it.
local kScaleTop = 100
local kLevelWidth = 20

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
DravonParamComponent.kDailyRules = true

-- The needs a morning moves, in the order their tops kill (the cause of
-- the death is the need's name); tiredness only tops out: an exhausted
-- dweller falls asleep where it stands (the main configuration's instant
-- sleep level) instead of dying.
DravonParamComponent.kNeeds = { "Hungry", "Thirsty", "Cold", "Wounded", "Sick", "Tired" }
DravonParamComponent.kDeadlyNeeds = { "Hungry", "Thirsty", "Cold", "Wounded", "Sick" }
-- Each morning's change of the needs, by the night the dweller had.
DravonParamComponent.kMorning = {
    hungerPerNight = 10,
    thirstPerNight = 6,
    restInBed = -30,
    restElsewhere = -10,
    tiredOutside = 10,
    -- The home's "Heat" above which a winter night is warm, and above
    -- which it is only chilly.
    warmHeat = 15,
    chillyHeat = 0,
    coldWhenWarm = -25,
    coldWhenChilly = 10,
    coldWhenFreezing = 20,
    coldOutOfWinter = -20,
    -- A wound from here on festers; one below the other heals by itself.
    festeringWound = 50,
    festerPerNight = 6,
    healingWound = 30,
    healPerNight = -3,
    -- A sickness from here on worsens; a lighter one passes.
    badSickness = 50,
    worsenPerNight = 8,
    passPerNight = -5,
    sickFromFreezing = 15,
    -- Despair: each need at level 3 or more adds this much to "Depressed";
    -- with every need below level 2 it eases.
    despairPerNeed = 8,
    easePerNight = -5,
}
-- The "Depressed" value above which each "Morale" level starts, as the
-- dwellers' emotion configuration bands it (Content to Broken).
DravonParamComponent.kMoraleBands = { 0, 20, 40, 60 }

local deathBlocked = setmetatable({}, { __mode = "k" })

local function Clamp(value, low, high)
    if value < low then return low end
    if value > high then return high end
    return value
end

-- The level of a need's value.
function DravonParamComponent.LevelOf(value)
    return Clamp(math.floor(value / kLevelWidth), 0, kMaxLevel)
end

-- The "Morale" level of a "Depressed" value.
function DravonParamComponent.MoraleOf(depressed)
    local level = 0
    for i, band in ipairs(DravonParamComponent.kMoraleBands) do
        if depressed > band then level = i end
    end
    return level
end

-- The component's character when it carries parameters; nil otherwise.
local function Character(component)
    local host = component:GetMyHost()
    if host == nil or host.GetParameterValue == nil then return nil end
    return host
end

-- The entity's name, then the name key of the dweller it is.
local function NameOf(character)
    return tostring(character:GetName()) .. " (" .. tostring(character:GetDwellerName()) .. ")"
end

-- Moves `name` by `change`, kept on the scale, its level following.
local function Move(character, name, change)
    local value = character:GetParameterValue(name)
    local moved = Clamp(value + change, 0, kScaleTop)
    character:SetParameterValue(name, moved, DravonParamComponent.LevelOf(moved))
end

-- How the home's warmth treats a dweller tonight.
local function ColdChange(rules)
    local scene = gDravonScene
    if scene == nil or not scene:IsWinterEffects() then return rules.coldOutOfWinter end
    local home = scene:GetHomeEntity()
    local heat = 0
    if home ~= nil and home.GetParameterValue ~= nil then heat = home:GetParameterValue("Heat") end
    if heat > rules.warmHeat then return rules.coldWhenWarm end
    if heat > rules.chillyHeat then return rules.coldWhenChilly end
    return rules.coldWhenFreezing
end

-- One morning of the needs of `character`; `outside` after a night away
-- scavenging. The names in `locked` do not drift (a meal still being
-- eaten holds its parameter).
function DravonParamComponent.RunMorning(character, outside, locked)
    local rules = DravonParamComponent.kMorning
    local held = {}
    for _, name in ipairs(locked or {}) do held[tostring(name)] = true end
    local function Change(name, change)
        if not held[name] and change ~= 0 then Move(character, name, change) end
    end
    Change("Hungry", rules.hungerPerNight)
    Change("Thirsty", rules.thirstPerNight)
    if outside then
        Change("Tired", rules.tiredOutside)
    elseif character:IsSleepInBed() then
        Change("Tired", rules.restInBed)
    else
        Change("Tired", rules.restElsewhere)
    end
    Change("Cold", ColdChange(rules))
    local wound = character:GetParameterValue("Wounded")
    if wound >= rules.festeringWound then
        Change("Wounded", rules.festerPerNight)
    elseif wound < rules.healingWound then
        Change("Wounded", rules.healPerNight)
    end
    local sickness = character:GetParameterValue("Sick")
    local _, coldLevel = character:GetParameterValue("Cold")
    if coldLevel >= 3 then
        Change("Sick", rules.sickFromFreezing)
    elseif sickness >= rules.badSickness then
        Change("Sick", rules.worsenPerNight)
    elseif sickness > 0 then
        Change("Sick", rules.passPerNight)
    end
    local suffering, troubled = 0, false
    for _, name in ipairs(DravonParamComponent.kNeeds) do
        local _, level = character:GetParameterValue(name)
        if level >= 3 then suffering = suffering + 1 end
        if level >= 2 then troubled = true end
    end
    local depressedChange = 0
    if suffering > 0 then
        depressedChange = suffering * rules.despairPerNeed
    elseif not troubled then
        depressedChange = rules.easePerNight
    end
    if not held.Depressed and depressedChange ~= 0 then
        local depressed = Clamp(character:GetParameterValue("Depressed") + depressedChange, 0, kScaleTop)
        character:SetParameterValue("Depressed", depressed)
        -- Set at once: a level step answers only below the highest level.
        local morale = DravonParamComponent.MoraleOf(depressed)
        character:SetParameterValue("Morale", character:GetParameterValue("Morale"), morale)
        if morale >= kMaxLevel then
            gConsole:Print("[DravonParamComponent] " .. NameOf(character) .. " is in despair")
        end
    end
end

-- The need that kills `character` now, or nil.
function DravonParamComponent.DeadlyNeed(character)
    for _, name in ipairs(DravonParamComponent.kDeadlyNeeds) do
        if character:GetParameterValue(name) >= kScaleTop then return name end
    end
    return nil
end

-- The entity is set up: its parameters are synchronised after this.
function DravonParamComponent:OnAfterInit() self:LogParameterCall("OnAfterInit") end
-- A dependency pass; the level methods run around it when the level
-- reactions are asked for.
function DravonParamComponent:StoreLevelParams() self:LogParameterCall("StoreLevelParams") end
function DravonParamComponent:SolveParameterDependency() self:LogParameterCall("SolveParameterDependency") end
function DravonParamComponent:PerformLevelChangeReactions() self:LogParameterCall("PerformLevelChangeReactions") end
-- A night has passed: `locked` holds the names that are not to drift; the
-- flag is set for a scavenger back from its night out.
function DravonParamComponent:TickParameters(flag, locked)
    self:LogParameterCall("TickParameters", flag, locked)
    local character = self.kDailyRules and Character(self)
    if character then DravonParamComponent.RunMorning(character, flag, locked) end
end
-- One step of `name`'s level: the sign of `step` says which way, within 0
-- and the highest level. A need's value is brought into the new level's
-- band, so that the next morning goes on from there.
function DravonParamComponent:IncreaseParamLevel(name, step, behaviour)
    self:LogParameterCall("IncreaseParamLevel", name, step, behaviour)
    local character = self.kDailyRules and Character(self)
    if not character or step == 0 then return end
    local value, level = character:GetParameterValue(name)
    local target = Clamp(level + (step > 0 and 1 or -1), 0, kMaxLevel)
    if target == level then return end
    for _, need in ipairs(DravonParamComponent.kNeeds) do
        if need == name then
            value = Clamp(value, target * kLevelWidth, target * kLevelWidth + kLevelWidth - 1)
        end
    end
    character:SetParameterValue(name, value, target)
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
-- While the night is settled deaths wait; the morning's check follows.
function DravonParamComponent:BlockDeath(block)
    self:LogParameterCall("BlockDeath", block)
    deathBlocked[self] = block and true or nil
end
function DravonParamComponent:CheckDeath()
    self:LogParameterCall("CheckDeath")
    local character = self.kDailyRules and not deathBlocked[self] and Character(self)
    if not character or character:IsDead() then return end
    local need = DravonParamComponent.DeadlyNeed(character)
    if need == nil then return end
    gConsole:Print("[DravonParamComponent] " .. NameOf(character) .. " died of " .. need)
    character:Die(need)
end
