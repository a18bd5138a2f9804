-- The game's main script: the engine runs it once at start-up, before it
-- calls the game's OnInit. It defines the methods the engine calls on the
-- game object ("Game", self is gGame) and on the game's delegate
-- ("DravonGameDelegate", self is gGameDelegate). For now each one reports
-- that it was called, every scene runs its own script from "scenes" once it
-- is loaded, and plays a short demonstration sequence of a script-defined
-- action class.

local function Log(text)
    gConsole:Print("Main.lua: " .. text)
end

-- Methods that run every simulation step or every frame report only their
-- first call, so the log stays readable.
local reported = {}
local function LogOnce(text)
    if not reported[text] then
        reported[text] = true
        Log(text .. " (first call)")
    end
end

Log("loaded")

-- What the game's script package offers this script, once: a group
-- constant, the delegate's class and whether a scene runs yet.
local function Named(value)
    if value == nil then return "none" end
    return tolua.type(value)
end
Log("package: DRAVON_GROUP_ITEM " .. tostring(DRAVON_GROUP_ITEM) .. ", delegate " .. Named(gGameDelegate)
    .. ", scene " .. Named(gDravonScene))

-- The script classes of the sample content's entities (their templates'
-- "Lua class"): an entity is seen by scripts only under a declared class.
-- The scene scripts add the methods.
gLua:RegisterClass("ShelterLamp", "Entity")
-- The engine tells every entity of a script class when its scene sets it
-- up; the lamps need nothing then.
function ShelterLamp:OnInit() end
-- The game calls its hooks by name on every game entity. The sample's game
-- entities without a script class of their own (the barrel spawner, the
-- spawn point and the upstairs notice) have nothing to do in them, and
-- neither have the items of class "ShelterSupplies" (the barrels the
-- spawner brings in).
gLua:RegisterClass("ShelterSupplies", "DravonItemEntity")
for _, hook in ipairs({ "FirstTimeInit", "Init", "AfterInit", "Update", "OnDayBegin", "OnAfterDayBegin",
                        "OnSkipTime", "Deinit" }) do
    -- (A host without the game's classes has no DravonGameEntity.)
    if DravonGameEntity then DravonGameEntity[hook] = function(self) end end
    ShelterSupplies[hook] = function(self) end
end
-- The name of an item action's completion code for the log: the name of
-- its package constant ("DRAVON_ACTIONCOMPLETE_SUCCESS" ...), or "result
-- <code>" for a code without one (3, a refusal). Looked up when asked: a
-- host without the game's package has no constants to name.
local kActionCompletionNames = { "DRAVON_ACTIONCOMPLETE_SUCCESS", "DRAVON_ACTIONCOMPLETE_FAILURE",
                                 "DRAVON_ACTIONCOMPLETE_EMOFAILURE", "DRAVON_ACTIONCOMPLETE_INTERRUPT",
                                 "DRAVON_ACTIONCOMPLETE_WRONGUSER" }
function ActionCompletionName(code)
    for _, name in ipairs(kActionCompletionNames) do
        if _G[name] == code then return name end
    end
    return "result " .. tostring(code)
end
-- The dwellers' class, with the hooks the game calls on them.
gLua:ExecuteFile("DwellerEntity", "common/scripts")
-- The raider's class, which arms it.
gLua:ExecuteFile("RaiderEntity", "common/scripts")
-- The parameter rules of the dwellers' parameter components and of the
-- home's shelter controller, whose class builds on theirs.
gLua:ExecuteFile("DravonParamComponent", "common/scripts")
gLua:ExecuteFile("DravonShelterControllerComponent", "common/scripts")
-- The bed's class and its resting action's (and its frame's while it is
-- built, whose construction site's component class follows), and the
-- stove's class and its heater's.
gLua:ExecuteFile("BedRestAction", "common/scripts")
gLua:ExecuteFile("ShelterBed", "common/scripts")
gLua:ExecuteFile("DravonConstructionComponent", "common/scripts")
gLua:ExecuteFile("ShelterStove", "common/scripts")
gLua:ExecuteFile("ShelterStoveHeater", "common/scripts")
-- The inner door's class and its actions'.
gLua:ExecuteFile("DoorAction", "common/scripts")
gLua:ExecuteFile("ShelterDoor", "common/scripts")
-- The sleeping place on the floor and its lying-down action.
gLua:ExecuteFile("UseItemAction", "common/scripts")
gLua:ExecuteFile("ShelterSleepingFloor", "common/scripts")
-- The searched box's class and the scavenging action it was searched with.
gLua:ExecuteFile("ScavengeAction", "common/scripts")
gLua:ExecuteFile("SearchBox", "common/scripts")
-- The store's supply crate, whose search hands its contents over.
gLua:ExecuteFile("SupplyCrate", "common/scripts")
-- The kitchen cupboard, its chopping action, and the script class of the
-- chopping components.
gLua:ExecuteFile("ChopAction", "common/scripts")
gLua:ExecuteFile("ShelterCupboard", "common/scripts")
gLua:ExecuteFile("DravonChoppingComponent", "common/scripts")
-- The cellar's rubble heap, cleared by the same chopping.
gLua:ExecuteFile("CellarRubble", "common/scripts")
-- The Warehouse's containers and its stack of pallets.
gLua:ExecuteFile("WarehouseItems", "common/scripts")
-- The action of every smart item, whose user runs the item's own tree.
gLua:ExecuteFile("TreeItemAction", "common/scripts")
-- The radio's class and the action that opens its panel.
gLua:ExecuteFile("RadioListenAction", "common/scripts")
gLua:ExecuteFile("ShelterRadio", "common/scripts")
-- The hall's workbench, its crafting action and its crafting component's
-- class.
gLua:ExecuteFile("WorkbenchCraftAction", "common/scripts")
gLua:ExecuteFile("WorkbenchCrafter", "common/scripts")
gLua:ExecuteFile("ShelterWorkbench", "common/scripts")
-- The guitar and the child's toy, their actions and the toy's child-play
-- component's class.
gLua:ExecuteFile("GuitarPlayAction", "common/scripts")
gLua:ExecuteFile("ChildPlayAction", "common/scripts")
gLua:ExecuteFile("ShelterToys", "common/scripts")
-- The function the shelter's story tree calls.
gLua:ExecuteFile("HomeStory", "common/scripts")
-- The script class of the pedlar's trading component, the traders' own
-- class and the action through which a dweller trades with one.
gLua:ExecuteFile("PedlarTrader", "common/scripts")
gLua:ExecuteFile("TradeAction", "common/scripts")
gLua:ExecuteFile("TraderEntity", "common/scripts")
-- The talk actions of the non-player characters: a conversation, and a
-- quest's conversation followed by its window.
gLua:ExecuteFile("NPCSpeechAction", "common/scripts")
gLua:ExecuteFile("NPCSpeechWindowAction", "common/scripts")
-- The action through which a dweller answers a caller at the door.
gLua:ExecuteFile("VisitAction", "common/scripts")
-- The script class of the Shelter's keepsake containers.
gLua:ExecuteFile("ShelterKeepsakeContainer", "common/scripts")
-- A trigger tells its script class of every entity of a script class that
-- enters or leaves it (the dwellers do); the sample's triggers do nothing
-- then.
function TriggerEntity:OnEnter(entity) end
function TriggerEntity:OnExit(entity) end

-- A script call scheduled on an entity arrives here with its text, the name
-- of one of the entity's methods, which runs without arguments.
function Entity:ScriptSchedulerHelper(text)
    local method = self[text]
    if type(method) == "function" then
        method(self)
    else
        gConsole:PrintWarning("Main.lua: " .. tostring(self:GetName()) .. " has no method " .. tostring(text))
    end
end

-- The demonstration sequence: two actions of a script-defined class, one
-- after the other on one track. Script actions only take their time; the
-- sequence system logs each one's begin and finish.
local kDemoAction = "MainDemoAction"
local kDemoSequence = "MainDemo"

-- Bracketed as a reload of the definitions, so that running this script
-- again lays live actions out anew.
gSequenceActionFactory:BeginLuaActionsSync()
local demoActionId = gSequenceActionFactory:RegisterLuaSequenceActionClass(kDemoAction, "SequenceAction", false, "")
gSequenceActionFactory:AddLuaSequenceActionParam(demoActionId, "Label", "string")
gSequenceActionFactory:EndLuaActionsSync()

-- A scene switch replaces the system's sequences, so the demonstration is
-- spawned again for each scene.
local function PlayDemoSequence()
    if gSequenceSystem:GetSequenceIndex(kDemoSequence) < 0 then
        gSequenceSpawner:BeginSequenceSpawn(kDemoSequence)
        gSequenceSpawner:AppendTrack("Demo")
        for _, label in ipairs({"first", "second"}) do
            if gSequenceSpawner:AppendAction(kDemoAction) then
                gSequenceSpawner:AppendActionParam("Label", label)
                gSequenceSpawner:AppendActionParam("Time", "0.5")
            end
        end
        gSequenceSpawner:EndSequenceSpawn()
    end
    gSequenceSystem:Enable()
    gSequenceSystem:StartSequence(kDemoSequence)
    Log("playing " .. kDemoSequence)
end

-- The sample sounds at start: a tone of one second played from memory, then,
-- after a pause, the music streamed from disk, looping. Both play on channel
-- 5, which neither the settings nor the day's start touch: the first
-- morning silences the effect channels (0 to 3) and raises them again, and
-- the settings' music volume and the shelter's own music are channel 6's.
local kStartSoundsChannel = 5
local function PlayStartSounds()
    local toneParams = SoundParamWrapper.Instance()
    toneParams.Channel = kStartSoundsChannel
    local tone = gSoundEngine:PlaySystemSound("Tone440.ogg", toneParams, "")
    local music = SoundParamWrapper.Instance()
    music.Channel = kStartSoundsChannel
    music.Flags = SOUNDSTARTFLAG_STREAMED + SOUNDSTARTFLAG_MUSIC
    music.Class = SOUNDCLASS_MUSIC
    music.LoopCount = 0
    music.StartDelay = 3.0
    local melody = gSoundEngine:PlaySystemSound("Music.ogg", music, "")
    Log("playing the sample tone (" .. tostring(tone) .. ") and music (" .. tostring(melody) .. ")")
end

-- The sample video ("videos/Sample.ogv") full screen at start, in place of
-- the scene and the menu until it ends; Escape (or Back on a pad) skips it.
-- The game's own introduction (the main parameters' "IntroSequence", which
-- the menu scene's first stay plays) shows the same film, so this one is
-- off: set PlayIntroVideoAtStart to true (after this script ran, before the
-- game's OnAfterInit) to play it; with IntroVideoLoops it plays on until it
-- is skipped.
PlayIntroVideoAtStart = false
IntroVideoLoops = false
local introPlaying = false

local function PlayIntroVideo()
    gVideoEngine:Play("Sample", "videos", true, IntroVideoLoops, 1.0)
    introPlaying = true
    Log("playing the intro video Sample")
end

-- Once per tick: the intro's end is reported once the engine has counted it.
local function WatchIntroVideo()
    if introPlaying and not gVideoEngine:IsPlaying() then
        introPlaying = false
        Log("the intro video has ended")
    end
end

-- The sample widgets: "UI/Sample" holds one element of every kind (pictures,
-- texts, buttons, lists, a tabbed group, a scroll pane whose column lists
-- three lines, the barrel turned in one template view and the stove fire
-- burning in another, ...). The F7 key shows it on a screen of its own in
-- place of every other screen, and again takes it away (U is the game's:
-- it hides and shows the HUD of a run).
local kSampleRecipe = "UI/Sample"
local sampleScreen = nil
local sampleShown = false

-- Set this to true (after this script ran, before the game's OnAfterInit) to
-- start on the sample widgets.
ShowSampleScreenAtStart = false

local function ShowSampleScreen()
    if not sampleScreen then
        local tree = UIElement:CreateFromRecipe(kSampleRecipe, nil)
        if not tree then
            gConsole:PrintWarning("Main.lua: no sample widgets")
            return
        end
        sampleScreen = UIScreen:new()
        sampleScreen:AddChild(tree)
        -- The column's lines all start at its top: its layout places them
        -- one below the other, and the pane around it then measures them.
        local column = tree:FindElementByName("Column")
        if column and column.Relayout then
            column:Relayout()
            tree:FindElementByName("Scroll"):UpdateTotalSize()
            Log("laid out the sample column")
        end
    end
    gGame:SetActiveUIScreen(sampleScreen)
    sampleShown = true
    Log("showing " .. kSampleRecipe)
end

local function ToggleSampleScreen()
    if sampleShown then
        sampleShown = false
        gGame:SetActiveUIScreen(nil)
        Log("left " .. kSampleRecipe)
    else
        ShowSampleScreen()
    end
end

function Game:OnInit()
    Log("Game:OnInit")
    PlayStartSounds()
end
function Game:OnAfterInit()
    Log("Game:OnAfterInit")
    if PlayIntroVideoAtStart then
        PlayIntroVideo()
    end
    if ShowSampleScreenAtStart then
        ShowSampleScreen()
    end
end
function Game:OnClose() Log("Game:OnClose") end
function Game:OnAfterClose() Log("Game:OnAfterClose") end
-- Each scene's own script, "<scene>.lua" from "scenes", is the game's to
-- run: it runs it during the switch, before it asks for the scene's
-- parameters (LoadSceneParams).

-- The sample's one scene variation (the project's "Scene variations"):
-- variant 0, "ColdNight", the Shelter on a cold night, its lightmap patched
-- cooler and its light probes those of the night; the Shelter's script adds
-- the night's own (Shelter_ColdNight.lua). Type SwitchToColdNight in the
-- developer console to go there.
local kColdNightVariant = 0
function SwitchToColdNight()
    Log("switching to the Shelter's cold night")
    gGame:SwitchScene("Shelter", 0, kColdNightVariant)
end

function Game:OnSwitchScene(name)
    Log("Game:OnSwitchScene " .. tostring(name))
end
function Game:OnSwitchSceneAfterNetEntitiesDestroyed() Log("Game:OnSwitchSceneAfterNetEntitiesDestroyed") end
function Game:OnDuringSwitchScene() Log("Game:OnDuringSwitchScene") end
function Game:OnAfterSwitchScene()
    Log("Game:OnAfterSwitchScene")
    PlayDemoSequence()
end
function Game:OnAppActivate() Log("Game:OnAppActivate") end
function Game:OnAppDeactivate() Log("Game:OnAppDeactivate") end
function Game:OnInputConfigChanged() Log("Game:OnInputConfigChanged") end
function Game:OnScreenResolutionChanged() Log("Game:OnScreenResolutionChanged") end
function Game:OnBackPressed() Log("Game:OnBackPressed") end
function Game:OnXBoxLiveLoginFinished() end

function DravonGameDelegate:CanSleep() return true end
-- The game asks the delegate's class for the scene's parameters at start-up
-- and during each scene switch, once the scene's own script has run; the
-- sample scenes have none yet, only their top-level state. The menu scene
-- (the main configuration's "MenuSceneName", the project's default scene,
-- where the program starts) shows the front end, the state "Menu"; every
-- other scene, and the start before any scene is loaded, goes straight into
-- a run of the scene: the state "Game", which updates the scene's game
-- entities every step.
local kMenuSceneName = "MainMenu"
function DravonGameDelegate:LoadSceneParams()
    Log("DravonGameDelegate:LoadSceneParams")
    if gGame:IsLastSwitchedSceneEqual(kMenuSceneName) then
        self:RequestState("Menu")
    else
        self:RequestState("Game")
    end
end
function DravonGameDelegate:OnQuit() Log("DravonGameDelegate:OnQuit") end
function DravonGameDelegate:OnBigFrameTick() LogOnce("DravonGameDelegate:OnBigFrameTick") end
-- Escape on the keyboard, or Back on a pad, skips what is playing: the
-- intro video and the running sequences stop at once. A skippable sequence
-- is the sequence system's to skip: held down, the control shows the
-- cinematic tools' skip prompt and skips once held long enough.
function DravonGameDelegate:OnTickInput()
    LogOnce("DravonGameDelegate:OnTickInput")
    if gGame:IsKeyPressedForTheFirstTime(DIK_ESCAPE)
        or gGame:IsXControllerKeyPressedForTheFirstTime(XINPUT_GAMEPAD_BACK) then
        if introPlaying then
            gVideoEngine:Stop()
        end
        if not gSequenceSystem:IsSkippableSequenceRunning() then
            gSequenceSystem:StopAllSequences()
        end
        Log("skip requested")
    end
    if gGame:IsKeyPressedForTheFirstTime(DIK_F7) then
        ToggleSampleScreen()
    end
end
function DravonGameDelegate:OnInputEvent(kind, value) LogOnce("DravonGameDelegate:OnInputEvent") end
function DravonGameDelegate:OnSmoothTick() LogOnce("DravonGameDelegate:OnSmoothTick") end
function DravonGameDelegate:OnTick()
    LogOnce("DravonGameDelegate:OnTick")
    WatchIntroVideo()
end
function DravonGameDelegate:OnAfterTick() LogOnce("DravonGameDelegate:OnAfterTick") end
function DravonGameDelegate:OnPauseTick() LogOnce("DravonGameDelegate:OnPauseTick") end
