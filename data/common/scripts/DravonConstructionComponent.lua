-- The script class of the construction sites' components (the bed's frame
-- names no class of its own, so the class is the component's). The game
-- calls these hooks by name when a component joins or leaves its entity; a
-- site needs nothing there.

gLua:RegisterClass("DravonConstructionComponent", "DravonComponent")

function DravonConstructionComponent:OnAddToHost() end
function DravonConstructionComponent:OnRemoveFromHost() end
