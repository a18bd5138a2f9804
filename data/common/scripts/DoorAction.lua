-- The actions of a door: opening and shutting it ("ToggleDoor"),
-- unlocking it ("UnlockAction") and locking it ("LockDoor"), one class
-- told apart by the tag its door gives each action. The door's state is in
-- its tags, as the characters passing it read them: "Closed" while shut,
-- "Locked" while locked (a locked door is shut too), "Open" and "OPEN"
-- while open, and "DoorToggling" while a walking character swings it open,
-- until that character records the side it opened to ("OpenedLeft" or
-- "OpenedRight"). Each hook reports that it ran, naming the door.

gLua:RegisterClass("DoorAction", "VCDravonItemAction")

local function Report(action, hook)
    local owner = action:GetOwner()
    gConsole:Print("DoorAction of " .. (owner and tostring(owner:GetName()) or "nothing") .. ": " .. hook)
end

local function Role(action)
    if action:HasTag("ToggleDoor") then return "ToggleDoor" end
    if action:HasTag("UnlockAction") then return "UnlockAction" end
    if action:HasTag("LockDoor") then return "LockDoor" end
    return "none"
end

local kOpenTags = { "Open", "OPEN", "OpenedLeft", "OpenedRight", "DoorToggling" }

-- A door is used by walking through it: its actions show no icon.
function DoorAction:OnInit()
    self:SetForceDisabled(true)
    Report(self, "OnInit")
end

-- A locked door only unlocks; an unlocked one opens, shuts and locks.
function DoorAction:IsEnabled(user)
    local door = self:GetOwner()
    local locked = door ~= nil and door:HasTag("Locked")
    local role = Role(self)
    Report(self, "IsEnabled " .. role)
    if self:GetIsRunning() or door == nil then return false end
    if role == "UnlockAction" then return locked end
    return not locked
end

function DoorAction:OnBegin(user)
    local door = self:GetOwner()
    local role = Role(self)
    Report(self, "OnBegin " .. role .. " " .. (user and tostring(user:GetName()) or "nobody"))
    if role == "ToggleDoor" then
        if door:HasTag("Closed") then
            door:RemoveTag("Closed")
            door:AddTag("Open")
            door:AddTag("OPEN")
            -- A character on its way swings it open as it goes, and says
            -- to which side.
            if self:HasTag("ToggleWhileMovement") then door:AddTag("DoorToggling") end
        else
            for _, tag in ipairs(kOpenTags) do door:RemoveTag(tag) end
            door:AddTag("Closed")
        end
        door:RemoveTag("SkipAnimations")
        self:Complete(0)
    elseif role == "LockDoor" then
        -- A locked door is a shut one.
        for _, tag in ipairs(kOpenTags) do door:RemoveTag(tag) end
        door:RemoveTag("SkipAnimations")
        door:AddTag("Closed")
        door:AddTag("Locked")
        self:Complete(0)
    end
    -- Unlocking takes until the action's next update: the character waits
    -- at the door meanwhile.
end

function DoorAction:OnUpdate()
    if Role(self) == "UnlockAction" then
        local door = self:GetOwner()
        door:RemoveTag("Locked")
        door:AddTag("Closed")
        self:Complete(0)
    end
end

-- The action ended with `result`: 0 done, 1 failed, 3 refused, 4 interrupted.
function DoorAction:OnComplete(result) Report(self, "OnComplete " .. tostring(result)) end
function DoorAction:OnInterrupt() Report(self, "OnInterrupt") end
