-- The script class of the chopping components (their configurations name
-- no class of their own, so the class is the component's). The game calls
-- these hooks by name when a component joins or leaves its entity; chopping
-- needs nothing there.

gLua:RegisterClass("DravonChoppingComponent", "DravonComponent")

function DravonChoppingComponent:OnAddToHost() end
function DravonChoppingComponent:OnRemoveFromHost() end
