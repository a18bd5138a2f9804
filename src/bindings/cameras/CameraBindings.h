#pragma once

class LuaModuleScope;

// The cameras package, one function per class or constant block, each in its
// own file. CamerasPackage.cpp calls them in registration order (a class
// after its base). Every class here is engine-owned and has no collector,
// so its userdata cache is strong: a script keeps one value per object, and
// matrix, vector and quaternion results are views that follow their camera
// or subcontroller until it is released.

// BaseCamera: the background colour and the four matrices.
void BindBaseCameraClass(LuaModuleScope& module);
// YawPitchCamera: turning by yaw and pitch.
void BindYawPitchCameraClass(LuaModuleScope& module);
// TargetViewCamera: the orbit camera scripts create ("new" engine-owned,
// "new_local" and the class call script-owned; a script-owned one is freed
// with the engine deallocation when scripts drop it).
void BindTargetViewCameraClass(LuaModuleScope& module);
// VCBaseCameraSubcontroller: position, rotation and the values the camera
// controller blends.
void BindCameraSubcontrollerClass(LuaModuleScope& module);
// VCRTSCameraSubcontroller, and the target kind under its own script class
// so that scripts can reach every subcontroller the controller creates.
void BindRTSCameraSubcontrollerClasses(LuaModuleScope& module);
// GameCameraController: the game's controller (gGame:GetCameraController()).
void BindGameCameraControllerClass(LuaModuleScope& module);
// The CAMERASUBCONTROLLER_ kinds and the GCCF_ blend and clock flags.
void BindCameraConstants(LuaModuleScope& module);
