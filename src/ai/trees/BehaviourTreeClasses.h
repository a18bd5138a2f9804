#pragma once

// Brings the behaviour-tree classes (the template kind, trees, the entity
// and the engine's generic nodes) into a program that links the ai library
// statically, so that their class records and the template type exist before
// templates are read or created by name. Calling it does nothing else.
void LinkBehaviourTreeClasses();
