#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "game/movement/DravonVisionRegion.h"
#include "platform/Types.h"

#include <memory>

class DravonFieldOfVisionRenderSide;
class DravonScene;

// A sight line test: whether nothing that hides what lies behind it stands
// on the segment from-to in the side view's x/z plane. `peep` (may be null)
// is set true when the clear segment passed an occluder someone peeps
// through, else left as it is; `hit` (may be null) receives where a blocked
// segment was blocked first.
class DravonSightLineTest
{
public:
    virtual ~DravonSightLineTest() = default;
    virtual bool IsClear(const Vector& from, const Vector& to, bool* peep, Vector* hit) = 0;
};

// The dwellers' field of vision: in the shelter and at night locations the
// player sees only what the dwellers see. Each frame (Update, from the game
// delegate's after-scene hook) it computes every dweller's visibility
// region among the running scene's occluders and has the render thread
// draw the regions, the remover boxes and dark quads over the floor areas
// nobody has seen into a mask, which a full-screen "BlurComposition" pass
// lays over the picture. The same occluders answer the sight line test
// (the sensors' sight) and the fall line test (the movement component).
//
// The game thread fills it and posts render commands (render task 39: the
// dispatch routine, a sub-command, this object and the sub-command's data;
// see DravonFieldOfVisionCommands.h); the render side owns the drawing
// resources and touches them only while running those commands.
//
// Scripts see the class "DravonFieldOfVision" as "gDravonFieldOfVision",
// with the rows Enable (enable, second flag) and IsEnabled ().
//
// There is one for the program (GetDravonFieldOfVision). Main thread only,
// except where noted.
class DravonFieldOfVision
{
public:
    static constexpr const char* kScriptClassName = "DravonFieldOfVision";
    static constexpr const char* kScriptGlobal = "gDravonFieldOfVision";
    // How far above its position a dweller without a collidable child looks
    // from, and where the seen areas are marked while the vision is off.
    static constexpr float kEyeHeight = 2.0f;

    DravonFieldOfVision();
    ~DravonFieldOfVision();
    DravonFieldOfVision(const DravonFieldOfVision&) = delete;
    // Member by member in declaration order (DravonFieldOfVisionAssignment.cpp):
    // the region computed last and both flags; a copy that changes the
    // enabled flag switches the vision as Enable does. The line-test
    // replacement and the render side stay this object's own. Assigning the
    // field to itself changes nothing.
    DravonFieldOfVision& operator=(const DravonFieldOfVision& other);

    // ---- Switching (the scene on start-up, scripts, behaviour trees) ----

    // Releases the hidden-area mesh (sub-command 3), stores both flags,
    // sends the hidden areas (SubmitVisibilityAreas), then hands the render
    // side its copy of `enable` (sub-command 2). The scene passes
    // "DrawFieldOfVision" while scavenging and "DrawFieldOfVision In
    // Shelter" in the shelter (off when the scene's settings switch the
    // vision off), and `secondFlag` true in the shelter.
    void Enable(bool enable, bool secondFlag);
    bool IsEnabled() const { return m_enabled != 0; }
    // The second flag as Enable stored it; the vision itself does not read
    // it.
    bool GetSecondFlag() const { return m_secondFlag != 0; }

    // ---- Each frame ----

    // When enabled and either main-configuration switch ("DrawFieldOfVision",
    // "DrawFieldOfVision In Shelter") is on: the start of the frame's
    // commands (4); the peep timers of the scene's peeped occluders advance
    // by the frame time; for every dweller of the scene, in list order, its
    // eye (its position 2 higher, or its collidable child's eye) and its
    // senses range (event 89) give its region, sent as sub-command 6; an eye
    // standing in a floor area nobody has seen marks it seen. When an area
    // was marked the hidden areas are sent again; then the mask is composed
    // (5) with the "Blur color" and "Dark color". Otherwise each dweller
    // only marks the area under its position 2 higher as seen, and nothing
    // is posted. Nothing without a running scene.
    void Update();
    // When enabled: the four corners of every floor area of the running
    // scene that is neither seen nor lit go to the render side as the
    // hidden-area quads (sub-command 7, the array handed over); when
    // disabled (or without a scene) no quads (count 0).
    void SubmitVisibilityAreas();

    // ---- Remover boxes: parts of the scene always seen ----

    // `box` under `matrix` is drawn into every frame's mask as seen
    // (sub-command 9). The scene adds one per game entity tagged
    // "FieldOfViewRemover" on start-up.
    void AddRemoverBox(const BoundingBox4& box, const Matrix& matrix);
    // Drops every remover box (sub-command 8).
    void ClearRemoverBoxes();

    // ---- Render resources (the game delegate) ----

    // Sub-command 0: the render side makes its vertex format and its
    // "Simple" and "BlurComposition" states (game initialisation).
    void InitRenderResources();
    // Sub-command 1: releases them (device loss and shutdown).
    void ReleaseRenderResources();
    // Sub-command 3: releases the hidden-area mesh.
    void ReleaseAreaMesh();

    // ---- Line tests ----

    // The sight line test (DravonTestSightLine) over the running scene's
    // box and dynamic occluders; clear without a scene. A replacement test
    // (SetLineTest) answers instead, for code that must not depend on a
    // scene.
    bool IsSightLineClear(const Vector& from, const Vector& to, bool* peep = nullptr, Vector* hit = nullptr)
    {
        // Inline: sight asks this for every test point of every candidate.
        if (m_lineTest != nullptr)
            return m_lineTest->IsClear(from, to, peep, hit);
        return SceneSightLineTest(from, to, peep, hit);
    }
    // The scene's own sight line test, whatever replacement is set.
    static bool SceneSightLineTest(const Vector& from, const Vector& to, bool* peep, Vector* hit);
    // `test` (not owned; null: the scene's) answers IsSightLineClear from
    // now on. Answers the previous replacement.
    DravonSightLineTest* SetLineTest(DravonSightLineTest* test);
    // The fall line test (DravonTestFallLine) over the running scene's fall
    // occluders; clear without a scene.
    bool IsClearOfFallOccluders(const Vector& from, const Vector& to, Vector* hit = nullptr) const;

    // The region computed last (the last dweller's of the last Update).
    const DravonVisionRegion& GetRegion() const { return m_region; }
    // The "Peep" settings of the main configuration.
    static DravonPeepSettings ReadPeepSettings();

    // Marks the floor area of `scene` holding `point` seen; true when it
    // was not before (false also where no area holds the point).
    static bool MarkSeen(DravonScene& scene, const Vector& point);

    // Render thread: the side that runs the commands (tests look at it).
    DravonFieldOfVisionRenderSide& _GetRenderSide() { return *m_renderSide; }

private:
    // Sub-command 6 for one eye (in pieces when the boundary does not fit
    // one task).
    void PostEye(const Vector& eye);

    // The region of the eye being computed, reused for every eye.
    DravonVisionRegion m_region;
    u8 m_enabled = 0;
    u8 m_secondFlag = 0;
    DravonSightLineTest* m_lineTest = nullptr;
    std::unique_ptr<DravonFieldOfVisionRenderSide> m_renderSide;
};

// The game's one field of vision, built before main and destroyed at exit.
DravonFieldOfVision& GetDravonFieldOfVision();
