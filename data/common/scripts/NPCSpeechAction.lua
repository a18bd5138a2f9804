-- The talk action a non-player character's speech component puts on it: a
-- dweller walks up and the two hold the component's dialogue. The action
-- only keeps the time; the component (found by the id it answers for this
-- action's class) says the lines, takes the camera and the HUD for the
-- dialogue and gives them back. The game calls these hooks by name on the
-- action.

gLua:RegisterClass("NPCSpeechAction", "VCDravonItemAction")

local kActionClass = "NPCSpeechAction"
-- Result codes of an ending action.
local kCompleted = 0
local kFailed = 1

-- The speaker's component behind this action: -1 when none answers.
local function ComponentId(action)
    local speaker = action:GetOwner()
    return speaker and speaker:GetComponentId(kActionClass) or -1
end

-- The icon the component's configuration names; offered to the player.
function NPCSpeechAction:OnInit()
    self:SetVisibleInContextMenu(true)
    local speaker = self:GetOwner()
    local id = ComponentId(self)
    if speaker and id >= 0 then
        local index = speaker:GetComponentIconIndex(id)
        if index >= 0 then self:SetIcon(index, speaker:GetComponentIconTextureName(id)) end
    end
end
-- One talk at a time, and only while the component allows it (its tags,
-- story events and day window).
function NPCSpeechAction:IsEnabled(user)
    if self:GetIsRunning() then return false end
    local speaker = self:GetOwner()
    local id = ComponentId(self)
    return speaker ~= nil and id >= 0 and speaker:CanRunAction(id, user)
end
-- The dialogue begins: the component hears who talks and times the lines;
-- the action runs for as long as the dialogue says it is not finished. A
-- speaker without a component to talk with fails at the first update.
function NPCSpeechAction:OnBegin(user)
    local speaker = self:GetOwner()
    local id = ComponentId(self)
    self.speechId = id >= 0 and id or nil
    self.time = 0
    if not speaker or not self.speechId then return end
    speaker:RaportActionUser(id, user)
    self.duration = speaker:GetActionDuration(id)
end
function NPCSpeechAction:OnUpdate()
    local speaker = self:GetOwner()
    if not self.speechId or not speaker then
        -- Nothing to talk with (the component went): the action fails.
        self:Complete(kFailed)
        return
    end
    self.time = self.time + gGame:GetElapsedGameplayTime()
    speaker:UpdateAction(self.speechId, self.time)
    if self.duration and self.duration > 0 then self:UpdateProgress(math.min(self.time / self.duration, 1)) end
    if speaker:IsDialogueFinished(self.speechId) then self:Complete(kCompleted) end
end
-- The end of a begun dialogue: done, its rewards given; any other end
-- gives the presentation back without them.
local function EndDialogue(action, completed)
    local id = action.speechId
    action.speechId = nil
    local speaker = action:GetOwner()
    if not id or not speaker then return end
    if completed then speaker:OnActionComplete(id) else speaker:OnActionInterupted(id) end
end
function NPCSpeechAction:OnComplete(result) EndDialogue(self, result == kCompleted) end
function NPCSpeechAction:OnInterrupt() EndDialogue(self, false) end
