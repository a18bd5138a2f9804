#pragma once

// The template kinds of this library register their classes and template
// type ids from static objects in their own files, which a static library
// links only when something refers to them. Every program that reads scenes
// or templates from data calls this once, so that a template of each kind
// finds its class by type id, and the UI's entity classes (made by class
// name) are registered.
void LinkSceneTemplateKinds();
