#pragma once

class LuaModuleScope;

// The script rows a non-player character's talk actions drive its speech
// components with. On the game entity (the speaker, who carries the
// components), each naming the component by its id:
//   "UpdateAction" (id, time)      the dialogue at that action time;
//   "OnActionComplete" (id)        the dialogue completed (rewards given);
//   "OnActionInterupted" (id)      the dialogue broken off (no rewards);
//   "GetActionDuration" (id)       the dialogue's length in seconds, the
//                                  lines timed afresh (0 when nobody
//                                  answers);
//   "CanRunAction" (id, user)      whether `user` may talk now (false when
//                                  nobody answers);
//   "RaportActionUser" (id, user)  the dialogue begins with `user`;
//   "IsDialogueFinished" (id)      every line said and the last one over
//                                  (false when nobody answers);
//   "GetComponentId" (action name) the id of the component behind the
//                                  action of that script class (-1: none).
// A user that is nil or no game entity is nobody; a nil name is the empty
// name. On the item entity, for the action's icon: "GetComponentIconIndex"
// (id; -1 when nobody answers) and "GetComponentIconTextureName" (id; the
// empty text when nobody answers). On the delegate: "OnNPCSpeechWindowAction" (quest id, user,
// speaker) opens the speaker's quest window; another script delegate does
// nothing. OpenGameScriptPackage calls it after it has declared the
// game entity's and the delegate's classes.
void RegisterNPCSpeechScriptRows(LuaModuleScope& module);
