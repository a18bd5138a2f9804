-- The action a non-player character's quest puts on it: a dweller walks up,
-- the two hold the dialogue the player's last answer chose (the intro, the
-- intro of a later visit, or the one after a yes or a postponement), and
-- once it is over the quest window opens, where the player answers. The
-- action only keeps the time (NPCTalkAction, NPCSpeechAction.lua); the
-- quest (found by the id it answers for this action's class) plays the
-- dialogue and takes the HUD and the clock for it. The game calls these
-- hooks by name on the action.

gLua:RegisterClass("NPCSpeechWindowAction", "VCDravonItemAction")

local kActionClass = "NPCSpeechWindowAction"

function NPCSpeechWindowAction:OnInit() NPCTalkAction.Init(self, kActionClass) end
-- Only while the quest allows it (not completed, its tags and story
-- events).
function NPCSpeechWindowAction:IsEnabled(user) return NPCTalkAction.IsEnabled(self, kActionClass, user) end
function NPCSpeechWindowAction:OnBegin(user) NPCTalkAction.Begin(self, kActionClass, user) end
-- The dialogue over, the window opens for the player's answer, which
-- chooses the next visit's dialogue, and the run ends.
function NPCSpeechWindowAction:OnUpdate()
    if not NPCTalkAction.Step(self) then return end
    if gGameDelegate then gGameDelegate:OnNPCSpeechWindowAction(self.talkId, self.user, self:GetOwner()) end
    self:Complete(NPCTalkAction.kCompleted)
end
function NPCSpeechWindowAction:OnComplete(result) NPCTalkAction.End(self, result == NPCTalkAction.kCompleted) end
function NPCSpeechWindowAction:OnInterrupt() NPCTalkAction.End(self, false) end
