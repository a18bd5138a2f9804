-- The script class of the Shelter's keepsake containers (the collection
-- containers of the hall's shelf and the neighbours' trunk; their
-- configurations name this class). The game calls these methods by name,
-- with the container as self: "OnAddToHost" and "OnRemoveFromHost" as the
-- container joins and leaves its place, "InitCollectionContainer" once it
-- is set up there, "Update" after every change of its story state, and
-- "UpdateContainerAfterLoad" once a saved game has given it its contents.
--
-- The sample's containers show nothing yet: each call is written to the
-- log as "[ShelterKeepsakeContainer] <place>: <method> mode <m> state <s>
-- heritages <n>", so the log shows what the containers hold and when the
-- game told them.
--
-- The places that carry them (the template "Shelter/KeepsakePlace") are of
-- the class "ShelterKeepsakePlace" below: a container tags its place to
-- hear the story's events ("OnEvent", with the event's group, id and
-- dweller), which the container itself acts on, so the place does nothing
-- then, nor in the other hooks the game calls on an item entity.

gLua:RegisterClass("ShelterKeepsakeContainer", "DravonCollectionContainerComponent")

local function Report(container, method)
    local host = container:GetMyHost()
    local place = host ~= nil and tostring(host:GetName()) or "nowhere"
    gConsole:Print("[ShelterKeepsakeContainer] " .. place .. ": " .. method .. " mode " ..
                   tostring(container:GetContainerMode()) .. " state " .. tostring(container:GetContainerState()) ..
                   " heritages " .. tostring(container:GetHeritageCount()))
end

function ShelterKeepsakeContainer:OnAddToHost() Report(self, "OnAddToHost") end
function ShelterKeepsakeContainer:OnRemoveFromHost() Report(self, "OnRemoveFromHost") end
function ShelterKeepsakeContainer:InitCollectionContainer() Report(self, "InitCollectionContainer") end
function ShelterKeepsakeContainer:Update() Report(self, "Update") end
function ShelterKeepsakeContainer:UpdateContainerAfterLoad() Report(self, "UpdateContainerAfterLoad") end

gLua:RegisterClass("ShelterKeepsakePlace", "DravonItemEntity")
for _, hook in ipairs({ "FirstTimeInit", "Init", "AfterInit", "Update", "OnDayBegin", "OnAfterDayBegin",
                        "OnSkipTime", "Deinit", "OnEvent" }) do
    ShelterKeepsakePlace[hook] = function(self) end
end
