-- The main menu scene's own script: the game runs it once the scene is
-- loaded, before it asks the main script for the scene's state (the menu).

gConsole:Print("MainMenu.lua: the menu's storeroom is set up")
