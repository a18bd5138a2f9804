-- The Shelter scene's own script: the game runs it once the scene is loaded.
-- It answers the morning's calls, hands the resident's body to its
-- animation graph, outlines the guard's body and hangs its name plate over
-- it, starts the scene's intro sequence, finds the hall lamp, moves it back
-- against the hall's back wall and has the lamp report back a second later,
-- logging each step.

local function Log(text)
    gConsole:Print("Shelter.lua: " .. text)
end

-- The morning's calls on the scene object: the before-day sequence asks
-- the Shelter to prepare the day ("OnBeforeDayBegin", with whether a
-- scavenger is coming back) and to set its layers up ("OnBeforeInit", with
-- the two flags the day flow passes). The Shelter has nothing of its own to
-- prepare yet: each call is logged with its arguments.
if DravonScene then
    function DravonScene:OnBeforeDayBegin(scavengerReturning)
        Log("OnBeforeDayBegin " .. tostring(scavengerReturning))
    end
    function DravonScene:OnBeforeInit(first, second)
        Log("OnBeforeInit " .. tostring(first) .. " " .. tostring(second))
    end
end

-- The view is the game camera's: the whole cross-section of the house seen
-- from the front (+y), as the main configuration's camera keys and the
-- scene's centre place it. Sounds are heard at the scene's own level from
-- that view.
gSoundEngine:SetSceneZoomCorrection(1)

-- The resident and the guard are dwellers, game entities whose body, the
-- civilian's mesh, is their part "~Body".
local function BodyOf(dweller)
    return dweller and dweller:GetChildByName("~Body")
end

-- The resident's body moves through its animation graph, standing idle to
-- begin with.
local resident = gEntityManager:FindEntityByName("Resident")
local residentBody = BodyOf(resident)
local residentGraph = gEntityManager:FindEntityByName("ResidentAnimationGraph")
if residentBody and residentGraph then
    residentGraph:SetControlledMesh(residentBody)
    residentGraph:StartAnimation("idle", "standing")
    Log("ResidentAnimationGraph drives " .. resident:GetName() .. "'s " .. residentBody:GetName())
end

-- The guard on watch is one of ours: its body outlined in the friendly
-- colour (outline group 2), seen through the walls too. The game sets the
-- outlines of its characters' bodies when it sets the scene's entities up,
-- after this script has run, so the guard is outlined once the scene is
-- running: on its first game step.
if DwellerEntity then
    function DwellerEntity:OutlineAsFriend()
        local body = BodyOf(self)
        if body then
            body:SetEntityOutlineIndex(2)
            body:SetEntityOutlineState(true)
            Log("outlined " .. self:GetName())
        end
    end
end
local guard = gEntityManager:FindEntityByName("Guard")
if guard then
    guard:ScheduleScriptCall("OutlineAsFriend", 0)
end

-- The guard's name plate: the "UI/NamePlate" tree hung on the in-world UI
-- entity that the scene places over the guard's head; the entity owns the
-- tree from now on and draws it on its square in the world.
local plate = gEntityManager:FindEntityByName("GuardPlate")
if plate and guard then
    local nameTree = UIElement:CreateFromRecipe("UI/NamePlate", nil)
    if nameTree then
        plate:SetUIElement(nameTree)
        Log("hung the name plate over " .. guard:GetName())
    end
end

-- The game makes its scene object (the global gScene) once the scene has
-- started, after this script has run: the first step of each new scene
-- object says it is there and which day of the war it began. Wrapped once however often the scene loads (and
-- not where no game delegate runs the steps).
if DravonGameDelegate and not ShelterWatchesSceneObject then
    ShelterWatchesSceneObject = true
    local loggedScene = nil
    local afterTick = DravonGameDelegate.OnAfterTick
    function DravonGameDelegate:OnAfterTick()
        if afterTick then afterTick(self) end
        if gScene and gScene ~= loggedScene then
            loggedScene = gScene
            Log("gScene is set")
            Log("Day " .. gScene:GetCurrentDay())
        end
    end
end

-- The scene's variation adds its own: on the cold night (variation 0,
-- "ColdNight") its script.
if gGame and gGame:GetSceneVariation() == 0 then
    gLua:ExecuteFile("Shelter_ColdNight", "scenes")
end

-- The Shelter's intro: its skippable sequence "ShelterIntro", which comes
-- with the scene file, plays each time the scene is entered. Escape held
-- under its prompt skips it.
gSequenceSystem:StartSequence("ShelterIntro", false)

-- The morning: the day begin calls the scene object's OnDayBegin with
-- whether scavengers were out overnight; the home's story then has its say.
if DravonScene then
    function DravonScene:OnDayBegin(scavengersOut)
        Log("OnDayBegin " .. tostring(scavengersOut))
        -- The home's story notes the first morning (common/scripts/HomeStory.lua).
        if HomeStoryMorning then HomeStoryMorning() end
    end
end

local kLampName = "HallLamp"

-- Runs on the lamp itself when the scheduled call comes due.
if ShelterLamp then
    function ShelterLamp:OnShelterReady()
        Log(self:GetName() .. " is ready")
    end
end

local lamp = gEntityManager:FindEntityByName(kLampName)
if not lamp then
    gConsole:PrintWarning("Shelter.lua: no entity named " .. kLampName)
    return
end
Log("found " .. lamp:GetName())

lamp:SetGlobalPosition(Vector:Instance(4.6, -1.7, 0, 1))
Log("moved " .. lamp:GetName() .. " to 4.6, -1.7, 0")

lamp:ScheduleScriptCall("OnShelterReady", 1)
Log("scheduled OnShelterReady on " .. lamp:GetName())
