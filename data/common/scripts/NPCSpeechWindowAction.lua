-- The action a non-player character's quest puts on it: a dweller walks up,
-- the two hold the dialogue the player's last answer chose (the intro, the
-- intro of a later visit, or the one after a yes or a postponement), and
-- once it is over the quest window opens, where the player answers. The
-- action only keeps the time; the quest (found by the id it answers for
-- this action's class) plays the dialogue and takes the HUD and the clock
-- for it. The game calls these hooks by name on the action.

gLua:RegisterClass("NPCSpeechWindowAction", "VCDravonItemAction")

local kActionClass = "NPCSpeechWindowAction"
local kCompleted = 0
local kFailed = 1

local function QuestId(action)
    local speaker = action:GetOwner()
    return speaker and speaker:GetComponentId(kActionClass) or -1
end

function NPCSpeechWindowAction:OnInit()
    self:SetVisibleInContextMenu(true)
    local speaker = self:GetOwner()
    local id = QuestId(self)
    if speaker and id >= 0 then
        local index = speaker:GetComponentIconIndex(id)
        if index >= 0 then self:SetIcon(index, speaker:GetComponentIconTextureName(id)) end
    end
end
-- One talk at a time, and only while the quest allows it (not completed,
-- its tags and story events).
function NPCSpeechWindowAction:IsEnabled(user)
    if self:GetIsRunning() then return false end
    local speaker = self:GetOwner()
    local id = QuestId(self)
    return speaker ~= nil and id >= 0 and speaker:CanRunAction(id, user)
end
function NPCSpeechWindowAction:OnBegin(user)
    local speaker = self:GetOwner()
    local id = QuestId(self)
    self.questId = id >= 0 and id or nil
    self.time = 0
    if not speaker or not self.questId then return end
    self.user = user
    speaker:RaportActionUser(id, user)
    self.duration = speaker:GetActionDuration(id)
end
-- The dialogue over, the window opens for the player's answer, which
-- chooses the next visit's dialogue, and the run ends.
function NPCSpeechWindowAction:OnUpdate()
    local speaker = self:GetOwner()
    if not self.questId or not speaker then
        -- Nothing to talk with (the component went): the action fails.
        self:Complete(kFailed)
        return
    end
    self.time = self.time + gGame:GetElapsedGameplayTime()
    speaker:UpdateAction(self.questId, self.time)
    if self.duration and self.duration > 0 then self:UpdateProgress(math.min(self.time / self.duration, 1)) end
    if not speaker:IsDialogueFinished(self.questId) then return end
    if gGameDelegate then gGameDelegate:OnNPCSpeechWindowAction(self.questId, self.user, speaker) end
    self:Complete(kCompleted)
end
local function EndDialogue(action, completed)
    local id = action.questId
    action.questId = nil
    action.user = nil
    local speaker = action:GetOwner()
    if not id or not speaker then return end
    if completed then speaker:OnActionComplete(id) else speaker:OnActionInterupted(id) end
end
function NPCSpeechWindowAction:OnComplete(result) EndDialogue(self, result == kCompleted) end
function NPCSpeechWindowAction:OnInterrupt() EndDialogue(self, false) end
