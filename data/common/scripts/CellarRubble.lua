-- The script class of the cellar's rubble heap (the template
-- "Shelter/CellarRubble"), an item entity. While it lies in the cellar the
-- walking node under it is switched off, so that nobody walks past it into
-- the cellar's far part and the cellar is no room a dweller wanders to; it
-- offers the chopping action, taken from the ladder's foot
-- (kClearPlace, from the heap), by its icon over the heap. Once a dweller has cleared it the chopping
-- component removes it and leaves its debris: the node comes back on as it
-- goes. The walking world is rebuilt whenever the rooms change, with every
-- node on again: the heap switches its node off once more then.

gLua:RegisterClass("CellarRubble", "DravonItemEntity")

CellarRubble.kClearPlace = { -1.2, 0.0, 0.0 }

local function WalkingWorld()
    local scene = gDravonScene
    return scene and scene:GetDravonObject()
end

-- Switches the node under the heap on or off; logs what it did.
local function BlockWay(rubble, blocked)
    local world = WalkingWorld()
    if not world then return end
    local at = rubble:GetGlobalPosition()
    world:EnableClosestWalkingNode(at.x, at.z, not blocked)
    gConsole:Print(string.format("CellarRubble %s: the way past %.1f %.1f %s", tostring(rubble:GetName()),
        at.x, at.z, blocked and "is blocked" or "is open"))
end

function CellarRubble:FirstTimeInit() end
function CellarRubble:Init()
    if not self.clearAction then
        local place = CellarRubble.kClearPlace
        self.clearAction = self:AddAction("ChopAction", Vector:Instance(place[1], place[2], place[3]))
        -- The player orders the clearing by its icon over the heap.
        if self.clearAction then self.clearAction:SetVisibleInContextMenu(true) end
    end
end
function CellarRubble:AfterInit()
    BlockWay(self, true)
end
function CellarRubble:RecreateWalkingLinkEvaluators()
    BlockWay(self, true)
end
function CellarRubble:Update() end
function CellarRubble:OnDayBegin() end
function CellarRubble:OnAfterDayBegin() end
function CellarRubble:Deinit()
    BlockWay(self, false)
end
