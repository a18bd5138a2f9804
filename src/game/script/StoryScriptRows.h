#pragma once

class LuaModuleScope;

// The game delegate's script functions that lead into the story: the
// dilemma panel, the dwellers' comments on items they use, peep at or use as
// story items, and the broadcasting radio. Each takes the delegate as the
// script delegate the online package binds; another script delegate does
// nothing.
//
//   StartDilemmaUI()                       the dilemmas that come up here
//   OnStoryItemUse(item, user)             a story item used
//   OnPeepAction(entity, user)             a peep at any entity
//   OnActionItemUse(item, user)            an item used
//   OnBroadcastFeedbackCompleteAction(action)
//                                          the action's user finished
//                                          listening at the radio
//   SetBroadcastRadioItem(item)            the broadcasting radio's item
//
// A user or item that is no game entity reads as none. OpenGameScriptPackage
// calls it after it has declared the game entity's, the item entity's, the item
// action's and the delegate's classes.
void RegisterStoryScriptRows(LuaModuleScope& module);
