-- The talk action a non-player character's speech component puts on it: a
-- dweller walks up and the two hold the component's dialogue. The action
-- only keeps the time; the component (found by the id it answers for this
-- action's class) says the lines, takes the camera and the HUD for the
-- dialogue and gives them back. The game calls these hooks by name on the
-- action.
--
-- NPCTalkAction holds the time-keeping both talk actions share; the
-- quest's window action (NPCSpeechWindowAction.lua, run after this file)
-- uses it too.

gLua:RegisterClass("NPCSpeechAction", "VCDravonItemAction")

NPCTalkAction = {}
-- Result codes of an ending action.
NPCTalkAction.kCompleted = 0
NPCTalkAction.kFailed = 1

-- The speaker's component behind `action` of script class `actionClass`:
-- -1 when none answers.
function NPCTalkAction.ComponentId(action, actionClass)
    local speaker = action:GetOwner()
    return speaker and speaker:GetComponentId(actionClass) or -1
end
-- The icon the component's configuration names; offered to the player.
function NPCTalkAction.Init(action, actionClass)
    action:SetVisibleInContextMenu(true)
    local speaker = action:GetOwner()
    local id = NPCTalkAction.ComponentId(action, actionClass)
    if speaker and id >= 0 then
        local index = speaker:GetComponentIconIndex(id)
        if index >= 0 then action:SetIcon(index, speaker:GetComponentIconTextureName(id)) end
    end
end
-- One talk at a time, and only while the component allows it.
function NPCTalkAction.IsEnabled(action, actionClass, user)
    if action:GetIsRunning() then return false end
    local speaker = action:GetOwner()
    local id = NPCTalkAction.ComponentId(action, actionClass)
    return speaker ~= nil and id >= 0 and speaker:CanRunAction(id, user)
end
-- The dialogue begins: the component hears who talks and times the lines.
function NPCTalkAction.Begin(action, actionClass, user)
    local speaker = action:GetOwner()
    local id = NPCTalkAction.ComponentId(action, actionClass)
    action.talkId = id >= 0 and id or nil
    action.time = 0
    if not speaker or not action.talkId then return end
    action.user = user
    speaker:RaportActionUser(id, user)
    action.duration = speaker:GetActionDuration(id)
end
-- One update of the dialogue with the action's time: true once the
-- component says it is finished. A speaker without a component to talk
-- with (the component went) fails the action at once, answering false.
function NPCTalkAction.Step(action)
    local speaker = action:GetOwner()
    if not action.talkId or not speaker then
        action:Complete(NPCTalkAction.kFailed)
        return false
    end
    action.time = action.time + gGame:GetElapsedGameplayTime()
    speaker:UpdateAction(action.talkId, action.time)
    if action.duration and action.duration > 0 then
        action:UpdateProgress(math.min(action.time / action.duration, 1))
    end
    return speaker:IsDialogueFinished(action.talkId)
end
-- The end of a begun dialogue: done, its rewards given; any other end
-- gives the presentation back without them.
function NPCTalkAction.End(action, completed)
    local id = action.talkId
    action.talkId = nil
    action.user = nil
    local speaker = action:GetOwner()
    if not id or not speaker then return end
    if completed then speaker:OnActionComplete(id) else speaker:OnActionInterupted(id) end
end

local kActionClass = "NPCSpeechAction"

function NPCSpeechAction:OnInit() NPCTalkAction.Init(self, kActionClass) end
-- Only while the component allows it (its tags, story events and day
-- window).
function NPCSpeechAction:IsEnabled(user) return NPCTalkAction.IsEnabled(self, kActionClass, user) end
function NPCSpeechAction:OnBegin(user) NPCTalkAction.Begin(self, kActionClass, user) end
-- The action runs for as long as the dialogue says it is not finished.
function NPCSpeechAction:OnUpdate()
    if NPCTalkAction.Step(self) then self:Complete(NPCTalkAction.kCompleted) end
end
function NPCSpeechAction:OnComplete(result) NPCTalkAction.End(self, result == NPCTalkAction.kCompleted) end
function NPCSpeechAction:OnInterrupt() NPCTalkAction.End(self, false) end
