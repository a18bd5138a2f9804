-- The script classes of the guitar (the template "Shelter/Guitar") and of
-- the child's whirligig (the template "Shelter/Whirligig"), item entities
-- that offer one action each, and the script class of the whirligig's
-- child-play component, which needs nothing of its hooks. The game calls
-- every hook below by name.

gLua:RegisterClass("ShelterGuitar", "DravonItemEntity")
gLua:RegisterClass("ShelterWhirligig", "DravonItemEntity")
gLua:RegisterClass("WhirligigPlay", "DravonComponent")

function ShelterGuitar:Init()
    if not self.playAction then
        self.playAction = self:AddAction("GuitarPlayAction")
    end
end
function ShelterWhirligig:Init()
    if not self.playAction then
        self.playAction = self:AddAction("ChildPlayAction")
    end
end
for _, class in ipairs({ShelterGuitar, ShelterWhirligig}) do
    for _, hook in ipairs({"FirstTimeInit", "AfterInit", "Update", "OnDayBegin", "OnAfterDayBegin",
                           "OnSkipTime", "Deinit"}) do
        class[hook] = function(self) end
    end
end
function WhirligigPlay:OnAddToHost() end
function WhirligigPlay:OnRemoveFromHost() end
