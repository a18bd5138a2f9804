-- The shelter's parameter rules: the script class of the home entity's
-- shelter controller (the template "Shelter/Home"), whose configuration
-- names no class of its own. The home's parameters ("Heat", "Hygiene",
-- "Defense") follow the characters' least rules, so the class takes every
-- method of "DravonParamComponent" (run that script first) and only logs
-- under its own name.

gLua:RegisterClass("DravonShelterControllerComponent", "DravonParamComponent")

DravonShelterControllerComponent.kParameterLogName = "DravonShelterControllerComponent"
-- The home has no needs, and its levels do not step.
DravonShelterControllerComponent.kDailyRules = false

-- The home's levels follow its values: "Defense" on the needs' scale, a
-- level a fifth of it. Guards (a sleeper counts half), their weapons and
-- what is nailed across the ways in add up to the value; its level is what
-- a raid's power is set against, so one guard behind the barricade (10 and
-- 15) drives off the weakest band, and the war's second raid wants the
-- attic's hole boarded up as well.
function DravonShelterControllerComponent:SolveParameterDependency()
    self:LogParameterCall("SolveParameterDependency")
    local home = self:GetMyHost()
    if home == nil or home.GetParameterValue == nil then return end
    local value = home:GetParameterValue("Defense")
    home:SetParameterValue("Defense", value, DravonParamComponent.LevelOf(value))
end
