#pragma once

struct lua_State;

// Registers the script global uielement_getprefab (element): the template
// path and the sub-recipe name of the prefab the element's recipe names, as
// two texts; no value when the element has no recipe or the recipe names
// no prefab. Anything but an element raises "#ferror in function
// 'uielement_getprefab'.". The UI script functions package calls it.
void RegisterUIElementPrefabFunction(lua_State* state);
