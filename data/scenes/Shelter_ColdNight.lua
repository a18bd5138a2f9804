-- The Shelter's cold night (scene variation "ColdNight"): the Shelter's own
-- script runs this once it has set the scene up, when the Shelter is loaded
-- with that variation. The night's light comes with the variation's lightmap
-- patch and probe map; the scene itself is the Shelter's.

gConsole:Print("Shelter_ColdNight.lua: a cold night falls on the shelter")
