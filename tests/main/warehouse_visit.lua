
-- Test fixture, shared: one visit to the Warehouse and back. Appended to
-- the main script after fixture_log_reader.lua (it reads the log through
-- fixtureLogHolds). Once day 1 is in the player's part ("[DRAVONFLOWSTATE_DAY]
-- begin phase 2") it ends the day (the delegate's EndDay); once the evening's
-- night set-up panel opens ("UIPanelOnOpen AskForScavenge") it switches to
-- the Warehouse, nobody sent: the night's flow enters the location, finds no
-- dweller there, saves the location and switches home ("fixture: back in the
-- Shelter" once the log names the Shelter's switch again). "fixture: done"
-- once the morning after begins at home (a second
-- "[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter"). Each step is logged once
-- ("fixture: ..."), so a test reads where it stopped.
PlayIntroVideoAtStart = false
local function warehouseVisitLogCount(text)
    local file = io.open(fixtureLog, "r")
    if file == nil then return 0 end
    local all = file:read("*a") or ""
    file:close()
    local count, from = 0, 1
    while true do
        local at = string.find(all, text, from, true)
        if at == nil then return count end
        count = count + 1
        from = at + #text
    end
end
local warehouseVisitPolls = 0
local warehouseVisitStep = 0
local warehouseVisitShelterSwitches = 0
local warehouseVisitAfterTick = DravonGameDelegate.OnAfterTick
function DravonGameDelegate:OnAfterTick()
    if warehouseVisitAfterTick then warehouseVisitAfterTick(self) end
    if warehouseVisitStep == 4 then return end
    warehouseVisitPolls = warehouseVisitPolls + 1
    if warehouseVisitPolls % 10 ~= 0 then return end
    if warehouseVisitStep == 0 and fixtureLogHolds("[DRAVONFLOWSTATE_DAY] begin phase 2") then
        warehouseVisitStep = 1
        Log("fixture: the day ends")
        gGameDelegate:EndDay()
    elseif warehouseVisitStep == 1 and fixtureLogHolds("UIPanelOnOpen AskForScavenge") then
        warehouseVisitStep = 2
        warehouseVisitShelterSwitches = warehouseVisitLogCount("Game:OnSwitchScene Shelter")
        Log("fixture: switching to the Warehouse")
        gGame:SwitchScene("Warehouse")
    elseif warehouseVisitStep == 2
        and warehouseVisitLogCount("Game:OnSwitchScene Shelter") > warehouseVisitShelterSwitches then
        warehouseVisitStep = 3
        Log("fixture: back in the Shelter")
    elseif warehouseVisitStep == 3 and warehouseVisitLogCount("[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter") >= 2 then
        warehouseVisitStep = 4
        Log("fixture: done")
    end
end
