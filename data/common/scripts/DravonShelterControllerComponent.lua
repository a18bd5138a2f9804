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
