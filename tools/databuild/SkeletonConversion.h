#pragma once
#include <string>

class EntityTemplate;
class MeshHierarchy;

// Skeletons of mesh templates from readable side files. A mesh template
// source "<name>.template" may have "<name>.skeleton" beside it: UTF-8 text,
// one bone a line, parents before their children; "#" starts a comment:
//
//     # name   parent  palette  flags  x y z (bind offset)  qx qy qz qw (bind rotation)
//     Hips     -       0        1      0 0.95 0            0 0 0 1
//     Spine    Hips    1        0      0 0.10 0            0 0 0 1
//
// The parent is "-" for a bone without one. The palette index is the bone's
// skinning palette entry ("-" for a bone that skins nothing); the entries
// used must run from 0 without gaps, each at most once, and each gets the
// inverse of its bone's bind matrix in model space. Flags are the bone's flag
// byte (1: the driving bone). The offset and rotation (a unit quaternion) give
// the bind pose relative to the parent.
//
// The data build gives the template its skeleton as level 0's hierarchy, with
// the tree of its "Animation tree definition", before writing the template's
// binary record; the side file itself is not packed.
namespace databuild
{
constexpr const char* kSkeletonExtension = ".skeleton";

bool IsSkeletonSource(const std::string& pathInMount);

// Reads a skeleton source into `hierarchy` (the tree is the root node alone).
// False, with `error` naming `sourceName` and the line, for a line that does
// not parse, a parent not defined on an earlier line, a name used twice, a
// palette index used twice, out of range or leaving a gap, flags above 255,
// a rotation that is not a unit quaternion, more than 255 bones or none.
bool ReadSkeletonSource(const std::string& text, const std::string& sourceName, MeshHierarchy& hierarchy,
                        std::string& error);

// For a mesh template read from the host file `templateSourcePath`: reads the
// skeleton beside it, when there is one, and makes it the template's level-0
// hierarchy with the tree parsed from the template's "Animation tree
// definition". Templates of other kinds, and mesh templates without a
// skeleton file, are left as they are. False, with `error` set, for a
// skeleton that cannot be read, and for a tree definition that is not
// well-formed or has a node the skeleton refuses (the engine would drop it).
bool AttachSkeleton(EntityTemplate& entityTemplate, const std::string& templateSourcePath,
                    std::string& error);
} // namespace databuild
