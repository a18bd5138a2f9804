// One UI frame of a 500-element screen against filling the same 500 quads
// straight into the renderer's quad batches, in the same run, headless (SDL
// offscreen, Mesa's software rasteriser). The canvas is 640 x 360 UI units;
// the back buffer it is drawn into is a tenth of that on each axis, so that
// the software rasteriser's pixel work (the same on both sides, and not the
// UI's) stays small beside what the frame costs the program.
//
// The screen: 10 panels, each holding 49 elements (pictures and plain
// elements in turn; every fifth one focusable), 60 of them moving all the
// time (a repeating move action). Ours is the whole frame as a screen
// submits it: the main thread posts the UI camera, the frame state
// (command 30) and the draw (command 31), the render thread executes them
// (the actions step, the walk composes the matrices and colours, the
// elements add their quads, the hit areas are gathered and published) and
// the main thread takes the hit areas over; the batches are drawn by the
// renderer's device. The baseline opens the same frame and adds 500
// pre-computed quads (matrix and colour) with the same state, then draws the
// batches. Both end with glFinish. "speedup" = baseline time / ours: what
// the walk costs over the quads it draws; ours_ns is the absolute time of a
// frame (the goal: under 2 ms on one core).
//
// Pictures gather into quad batch 1 with the textured technique, plain
// elements into batch 0, so the mixed screen draws in a few batches as a
// real screen of icons does. The second run has plain elements only.
//
// The third run adds 100 text boxes over the panels: each wraps a line with
// a colour tag into three lines, and every fifth fades in per character
// (a repeating blend-in action). The baseline then draws the same font runs
// (text, place, colours, fade), recorded once from a frame of ours, straight
// through the font after its quads: what the text elements cost over the
// glyphs they draw is their walk, tag scanning, pens and colours.
//
// The fifth run is the first one's screen with 1,000 elements a panel:
// 10,000 elements, 2,000 of them focusable, so that the screen has far more
// hit areas than its table holds (the areas past 256 are dropped, and the
// overflow is logged once, not once per area and frame). Most of the grid
// lies below the canvas; the walk draws it all the same (it culls only list
// entries). Its baseline adds the same 10,000 quads.
//
// The fourth run adds two widgets to the first one's screen: a clipped list
// of 200 entries (16 units high each) dragged up and down every frame, and a
// layout of 100 children arranged again every frame (a wrapping row flow).
// Ours posts the frame's drag step and the relayout before the draw; the
// render thread moves the list's content, arranges the layout and walks both.
// The baseline adds the quads of the entries in view at the list's
// current offset (each drawing what is pending first, as entries built from
// plain recipes do) inside the same scissor clip, and the 100 children's
// quads at the places the layout gave them: what the widgets cost over the quads they draw is
// their motion, their arrangement and their part of the walk.
//
// The character card run (BM_CharacterCardFrame) shows the game's HUD (the
// sample's "UI/HudUI" with the clock, the temperature and the notices) with
// its character card and a row of six portraits from "UI/CharacterInfoBox"
// over a scene of six dwellers with five parameters each, in the canvas of
// the game's UI (1280 x 720). Each frame of ours runs the card's and the
// row's Update (two state lists composed into the shared buffer, the
// parameter fields, the photo tints, the blinks) and the HUD's clock, then
// draws the screen; the baseline does the same per-frame work as a plain
// loop (the parameter fields and the level texts looked up and appended to
// a reserved std::u16string, the tints sampled and set, the clock's texts
// written) and draws the same screen. The
// ratio is what the widgets' frame costs over that plain work, the drawing
// being the same on both sides.
#include "BenchRenderer.h"
#include "BenchTextBox.h"
#include "DataBuild.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityRecords.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/hud/DravonUICharacterInfo.h"
#include "game/ui/hud/DravonUICharacterSelect.h"
#include "game/ui/hud/DravonUIHud.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "localization/StringManager.h"
#include "resources/templates/TemplateManager.h"
#include "scene/ColorEnvelopeEntity.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "support/SharedDataBuilds.h"
#include "text/FormTags.h"
#include "text/LanguageTable.h"
#include "core/math/BoundingBox4.h"
#include "core/memory/Memory.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "renderer/VornexRenderer.h"
#include "renderer/screen/ScreenClipStack.h"
#include "resources/fonts/FontTextDrawer.h"
#include "resources/fonts/ResourceFont.h"
#include "support/FixedAdvanceFont.h"
#include "ui/UIProperties.h"
#include "ui/UIReferenceSize.h"
#include "ui/UIScreen.h"
#include "ui/actions/UIActionContent.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIList.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace
{
// The canvas, in UI units.
constexpr i32 kWidth = 640;
constexpr i32 kHeight = 360;
// The back buffer, in pixels.
constexpr i32 kDisplayWidth = 64;
constexpr i32 kDisplayHeight = 36;
constexpr u32 kPictureBatch = 1;
constexpr u32 kPanels = 10;
constexpr u32 kPerPanel = 49;
constexpr u32 kPerPanelOfTenThousand = 1000;
constexpr u32 kAnimating = 60;
constexpr u32 kBackBufferPhase = 23;
constexpr u32 kTexts = 100;
constexpr u32 kTextFontSize = 10;
// The list: 200 entries of 120 x 16 in a 120 x 320 window at (500, 20),
// dragged one entry's height a frame, over 20 entries and back: the offset
// stays a whole number of entries, so every frame (ours and the baseline's)
// has the same entries inside the canvas and draws the same number of times.
constexpr u32 kListEntries = 200;
constexpr float kListX = 500.0f;
constexpr float kListY = 20.0f;
constexpr float kListWidth = 120.0f;
constexpr float kListHeight = 320.0f;
constexpr float kEntryHeight = 16.0f;
constexpr u32 kDragSteps = 20;
// The drag begins two entries towards the end: from there on as many
// entries are in view in every frame.
constexpr u32 kFirstDragStep = 2;
// The layout: 100 children of 10 x 10 in a 300 x 100 box at (20, 200).
constexpr u32 kLayoutChildren = 100;
constexpr float kLayoutX = 20.0f;
constexpr float kLayoutY = 200.0f;

// Posts `work` to the render thread without waiting; it must live until a
// waiting flush.
void Post(const std::function<void()>& work)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader) { (*reader.ReadPointer<const std::function<void()>>())(); }, 0,
        RenderTaskWriter::kPointerBytes);
    writer.WritePointer(&work);
}

// A font of fixed advances on one page (base size 10, line height 12): the
// glyphs' pixels do not matter to the frame's cost.
std::unique_ptr<ResourceFont> MakeBenchFont()
{
    FixedAdvanceFontShape shape;
    shape.name = "BenchFont";
    shape.baseSize = kTextFontSize;
    shape.advance = 6.0f;
    shape.edge = 5.0f;
    shape.cellStride = 10.0f;
    shape.pageFill = 0x80;
    return MakeFixedAdvanceFont(shape);
}

// One font draw of a frame, kept to be drawn again by the baseline.
struct RecordedFontDraw
{
    std::u16string text;
    Matrix world;
    Vector top;
    Vector bottom;
    Vector outlineColour;
    bool outline = false;
    i32 spacing = 0;
    u32 blendMode = 0;
    u8 cullSelector = 0;
    float fadeStep = 0.0f;
    float fadeStart = 1.0f;
};

// Passes every draw on to the renderer's drawer and keeps a copy.
class RecordingFontDrawer : public FontTextDrawer
{
public:
    explicit RecordingFontDrawer(FontTextDrawer* real) : m_real(real) {}
    float DrawText(const ResourceFont& font, const FontTextRequest& request) override
    {
        RecordedFontDraw draw;
        u32 n = 0;
        while (request.Text[n] != 0 &&
               (request.MaxCharacters < 0 || n < static_cast<u32>(request.MaxCharacters)))
            ++n;
        draw.text.assign(request.Text, n);
        draw.world = *request.World;
        draw.top = *request.TopColour;
        draw.bottom = *request.BottomColour;
        draw.outlineColour = *request.OutlineColour;
        draw.outline = request.Outline;
        draw.spacing = request.Spacing;
        draw.blendMode = request.BlendMode;
        draw.cullSelector = request.CullSelector;
        draw.fadeStep = request.FadeStep;
        draw.fadeStart = request.FadeStart;
        draws.push_back(draw);
        return m_real != nullptr ? m_real->DrawText(font, request) : 0.0f;
    }
    std::vector<RecordedFontDraw> draws;

private:
    FontTextDrawer* m_real;
};

class UIFrameScene
{
public:
    // `withPictures`: every other element a picture (else plain elements
    // only, which share one state and so batch into a few draws).
    // `withWidgets`: the moving list and the relaid layout as well.
    bool Open(bool withPictures, bool withTexts = false, bool withWidgets = false, u32 perPanel = kPerPanel)
    {
        m_withPictures = withPictures;
        m_perPanel = perPanel;
        if (!m_renderer.Start("vx-ui-frame-bench", kDisplayWidth, kDisplayHeight, m_error))
            return false;
        BuildScreen();
        BuildCamera();
        if (withTexts)
            BuildTexts();
        if (withWidgets)
            BuildWidgets();
        RenderTaskStream::FlushTasks(true);
        // The pictures' batch is render-side state that no command sets yet.
        const std::function<void()> gather = [this]
        {
            for (UIPicture* picture : m_pictures)
                picture->PictureRenderState().renderGatheringChannel = static_cast<i32>(kPictureBatch);
        };
        Post(gather);
        RenderTaskStream::FlushTasks(true);
        if (withTexts)
            RecordTextDraws();
        if (withWidgets)
            RecordLayoutPlaces();
        return true;
    }

    void Close()
    {
        if (m_screen != nullptr)
        {
            m_screen->Release();
            m_screen = nullptr;
            RenderTaskStream::FlushTasks(true);
        }
        m_listRecipe.reset();
        m_font.reset();
        m_renderer.Stop();
    }

    void OurFrame()
    {
        if (m_list != nullptr)
        {
            // One drag step a frame, of one entry's height (the pointer's
            // movement is scaled by the UI's height): towards the end for
            // 20 frames, then back, never nearer its start than two entries.
            ++m_frame;
            const u32 phase = m_frame % (2 * kDragSteps);
            const u32 step = kFirstDragStep + (phase <= kDragSteps ? phase : 2 * kDragSteps - phase);
            const float swing = static_cast<float>(step) * kEntryHeight / UIReferenceSize::Height;
            m_list->OnDrag(Vector(0.5f, 0.5f - swing, 0.0f, 1.0f), kUINoTap, kUINoTap);
            m_layout->Relayout();
        }
        Renderer().SetCameraMatrices(m_view, m_perspective, Matrix::ONE);
        m_screen->_PostFrameState(m_perspective, m_orthographic, Time::Now(), Time::Now(), kWidth, kHeight,
                                  1.0f, 1.0f, Vector(0.5f, 0.5f, 0.0f, 1.0f));
        Post(m_openFrame);
        m_screen->_PostDraw();
        Post(m_closeFrame);
        RenderTaskStream::FlushTasks(true);
        m_screen->UpdatePointedElement(Vector(0.5f, 0.5f, 0.0f, 1.0f));
        m_lastHitAreas = static_cast<u32>(m_screen->GetHitAreaCount());
    }

    void BaselineFrame()
    {
        const std::function<void()> fill = [&]
        {
            VornexRenderer& r = Renderer();
            r._SetCameraMatrices(m_view, m_perspective, Matrix::ONE);
            for (size_t q = 0; q < m_quadMatrices.size(); ++q)
            {
                ScreenQuadBatch& batch = r.GetQuadBatch(m_quadBatches[q]);
                const u32 samplerMode =
                    m_quadBatches[q] == kPictureBatch ? UIPictureRenderState::kDefaultSamplerMode : 0;
                r._SetQuadBatchState(batch, BLEND_ALPHA, m_quadKinds[q], nullptr, samplerMode, nullptr,
                                     samplerMode);
                r._AddQuad(batch, m_quadMatrices[q], m_quadColours[q], false, Vector2{1, 1}, Vector2{0, 0});
            }
            if (m_list != nullptr)
                AddWidgetQuads(r);
            r._FlushAllQuadBatches();
            for (const RecordedFontDraw& draw : m_textDraws)
                m_font->DrawTextW(draw.text.c_str(), kTextFontSize, draw.world, draw.top, draw.bottom,
                                  draw.outline, draw.outlineColour, draw.spacing, draw.blendMode,
                                  draw.cullSelector, -1, nullptr, draw.fadeStep, draw.fadeStart);
        };
        Post(m_openFrame);
        Post(fill);
        Post(m_closeFrame);
        RenderTaskStream::FlushTasks(true);
    }

    u32 DrawsOfLastFrame() const { return m_lastDraws; }
    u32 HitAreasOfLastFrame() const { return m_lastHitAreas; }
    const std::string& Error() const { return m_error; }

private:
    static VornexRenderer& Renderer() { return GetVornexRenderer(); }

    // 10 panels in two rows, each with a 7 x 7 grid of 12 x 12 elements.
    void BuildScreen()
    {
        m_screen = new UIScreen();
        u32 index = 0;
        for (u32 p = 0; p < kPanels; ++p)
        {
            UIElement* panel = new UIElement();
            m_screen->AddChild(panel);
            const float panelX = 10.0f + static_cast<float>(p % 5) * 125.0f;
            const float panelY = 10.0f + static_cast<float>(p / 5) * 170.0f;
            panel->SetPosition(panelX, panelY);
            panel->SetSize(120, 160);
            panel->SetLinearColor(0.1f, 0.1f, 0.2f, 0.8f);
            AddQuad(panelX, panelY, 120, 160, Vector(0.1f, 0.1f, 0.2f, 0.8f), 0);
            for (u32 e = 0; e < m_perPanel; ++e, ++index)
            {
                const bool picture = m_withPictures && e % 2 == 0;
                UIElement* element = picture ? new UIPicture() : new UIElement();
                panel->AddChild(element);
                if (picture)
                    m_pictures.push_back(static_cast<UIPicture*>(element));
                const float x = 4.0f + static_cast<float>(e % 7) * 16.0f;
                const float y = 4.0f + static_cast<float>(e / 7) * 22.0f;
                element->SetPosition(x, y);
                element->SetSize(12, 12);
                const Vector colour(1.0f, static_cast<float>(e % 5) * 0.2f, 0.5f, 1.0f);
                element->SetLinearColor(colour);
                // Full alpha: the parent's alpha multiplies in (the default
                // colour mode).
                AddQuad(panelX + x, panelY + y, 12, 12, Vector(colour.x, colour.y, colour.z, 0.8f),
                        element->RenderState().drawTechnique, picture ? kPictureBatch : 0);
                if (e % 5 == 0)
                    element->RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
                if (index % (kPanels * m_perPanel / kAnimating) == 0 && index / 8 < kAnimating)
                    element->Move(1.0f, Vector(x + 2.0f, y, 0.0f, 1.0f), UIACTIONFLAG_REPEAT);
            }
        }
    }

    // 100 text boxes in a 10 x 10 grid over the panels, under one
    // transparent holder drawn last; every fifth fades in per character
    // again and again.
    void BuildTexts()
    {
        m_font = MakeBenchFont();
        UIElement* holder = new UIElement();
        holder->RaiseFlag(UIFLAG_TRANSPARENT);
        m_screen->AddChild(holder);
        for (u32 t = 0; t < kTexts; ++t)
        {
            auto* box = new BenchTextBox("benchfont", kTextFontSize);
            holder->AddChild(box);
            box->SetPosition(2.0f + static_cast<float>(t % 10) * 64.0f,
                             2.0f + static_cast<float>(t / 10) * 36.0f);
            box->SetSize(60, 36);
            box->SetColorMode(UICOLOR_STATIC);
            box->PostFont(m_font.get());
            box->PostText(u"Food |#color=FF8000|low|#defaultcolor| water fine today");
            if (t % 5 == 0)
                box->AddAction(new UIActionTextPerCharBlendIn(1.0f, nullptr, -0.25f, UIACTIONFLAG_REPEAT, 0));
        }
    }

    // The list from a recipe of one 16-unit row, filled with 200 entries;
    // the layout with 100 plain children in wrapping rows.
    void BuildWidgets()
    {
        m_listRecipe = std::make_unique<UIListRecipe>();
        m_listRecipe->m_name.Set("BenchList");
        m_listRecipe->m_position = Vector(kListX, kListY, 0.0f, 1.0f);
        m_listRecipe->m_size = Vector(kListWidth, kListHeight, 0.0f, 0.0f);
        auto* row = new UIElementRecipe();
        row->m_name.Set("Row");
        row->m_size = Vector(kListWidth, kEntryHeight, 0.0f, 0.0f);
        m_listRecipe->GetChildren().Add(row);
        m_list = dynamic_cast<UIList*>(m_listRecipe->CreateElement(nullptr, 0, &GetUIProperties()));
        if (m_list == nullptr)
            return;
        m_screen->AddChild(m_list);
        for (u32 e = 0; e < kListEntries; ++e)
        {
            UIElement* entry = m_list->AddListElement("Row", false, true);
            if (entry != nullptr)
                entry->SetLinearColor(0.2f, static_cast<float>(e % 4) * 0.25f, 0.8f, 1.0f);
        }
        m_list->OnDrag(Vector(0.5f, 0.5f, 0.0f, 1.0f), kUINoTap, kUINoTap);
        m_list->OnDrag(
            Vector(0.5f, 0.5f - static_cast<float>(kFirstDragStep) * kEntryHeight / UIReferenceSize::Height,
                   0.0f, 1.0f),
            kUINoTap, kUINoTap);

        m_layout = new UILayout();
        UILayoutSettings settings;
        settings.orientation = 1;
        settings.wrap = true;
        settings.marginLeft = 2.0f;
        settings.marginTop = 2.0f;
        settings.marginRight = 2.0f;
        settings.marginBottom = 2.0f;
        m_layout->SetSettings(settings);
        m_layout->RaiseFlag(UIFLAG_TRANSPARENT);
        m_screen->AddChild(m_layout);
        m_layout->SetPosition(kLayoutX, kLayoutY);
        m_layout->SetSize(300, 100);
        for (u32 c = 0; c < kLayoutChildren; ++c)
        {
            UIElement* child = new UIElement();
            m_layout->AddChild(child);
            child->SetSize(10, 10);
            child->SetLinearColor(0.9f, 0.9f, static_cast<float>(c % 3) * 0.5f, 1.0f);
        }
        m_layout->Relayout();
    }

    // Where the layout put its children, for the baseline's quads.
    void RecordLayoutPlaces()
    {
        const std::function<void()> read = [this]
        {
            for (UIElement* child = m_layout->RenderState().firstChild; child != nullptr;
                 child = child->RenderState().nextSibling)
                m_layoutPlaces.push_back(child->RenderState().position);
        };
        Post(read);
        RenderTaskStream::FlushTasks(true);
    }

    // The widgets' quads as the walk adds them: the entries at the list's
    // current offset inside its clip, then the layout's children.
    void AddWidgetQuads(VornexRenderer& r)
    {
        ScreenQuadBatch& batch = r.GetQuadBatch(0);
        r._SetQuadBatchState(batch, BLEND_ALPHA, 0, nullptr, 0, nullptr, 0);
        Matrix listPlace;
        listPlace.LoadTranslation(kListX, kListY, 0.0f);
        GetScreenClipStack().Push(listPlace, Vector(kListWidth, kListHeight, 0.0f, 1.0f));
        const float offset = m_list->GetRenderOffset();
        const std::span<const Vector, 6> frustum(r.GetFrameState().frustumPlanes, 6);
        BoundingBox4 entryBox;
        entryBox.min = Vector(0.0f, 0.0f, 0.0f, 1.0f);
        entryBox.max = Vector(kListWidth, kEntryHeight, 0.0f, 1.0f);
        for (u32 e = 0; e < kListEntries; ++e)
        {
            // The entries outside the view are culled, by the same frustum
            // test as the walk's; each one built from a plain recipe draws
            // what is pending before itself.
            const float top = kListY + offset + static_cast<float>(e) * kEntryHeight;
            Matrix place;
            place.LoadTranslation(kListX, top, 0.0f);
            if (!entryBox.IsInFrustum(place, frustum))
                continue;
            r._FlushAllQuadBatches();
            const Matrix m = QuadMatrix(kListX, top, kListWidth, kEntryHeight);
            r._AddQuad(batch, m, Vector(0.2f, 0.5f, 0.8f, 1.0f), false, Vector2{1, 1}, Vector2{0, 0});
        }
        GetScreenClipStack().Pop();
        for (const Vector& place : m_layoutPlaces)
        {
            const Matrix m = QuadMatrix(kLayoutX + place.x, kLayoutY + place.y, 10.0f, 10.0f);
            r._AddQuad(batch, m, Vector(0.9f, 0.9f, 0.5f, 1.0f), false, Vector2{1, 1}, Vector2{0, 0});
        }
    }

    // One frame of ours with the font draws recorded, for the baseline.
    void RecordTextDraws()
    {
        FontTextDrawer* real = nullptr;
        std::unique_ptr<RecordingFontDrawer> recorder;
        const std::function<void()> install = [&]
        {
            real = ResourceFont::GetTextDrawer();
            recorder = std::make_unique<RecordingFontDrawer>(real);
            ResourceFont::SetTextDrawer(recorder.get());
        };
        const std::function<void()> restore = [&] { ResourceFont::SetTextDrawer(real); };
        Post(install);
        OurFrame();
        Post(restore);
        RenderTaskStream::FlushTasks(true);
        m_textDraws = recorder->draws;
    }

    // The unit quad scaled to (w, h) with its corner at (x, y).
    static Matrix QuadMatrix(float x, float y, float w, float h)
    {
        Matrix scale;
        scale.LoadScale(Vector(w, h, 1.0f, 1.0f));
        Matrix place;
        place.LoadTranslation(x, y, 0.0f);
        Matrix m;
        m.Mul(place, scale);
        return m;
    }

    // The quad an element draws, with the draw technique and batch it draws
    // with.
    void AddQuad(float x, float y, float w, float h, const Vector& colour, i32 kind, u32 batch = 0)
    {
        m_quadKinds.push_back(kind);
        m_quadBatches.push_back(batch);
        m_quadMatrices.push_back(QuadMatrix(x, y, w, h));
        m_quadColours.push_back(colour);
    }

    // The screen's camera for a canvas of the display's size.
    void BuildCamera()
    {
        const float w = static_cast<float>(kWidth);
        const float h = static_cast<float>(kHeight);
        m_perspective.LoadPerspectiveOffCenterLH(-w * 0.5f, w * 0.5f, h * 0.5f, -h * 0.5f, w, 10.0f * w);
        m_orthographic.LoadOrthoOffCenterLH(-w * 0.5f, w * 0.5f, h * 0.5f, -h * 0.5f, w, 10.0f * w);
        m_view.LoadTranslation(-w * 0.5f, -h * 0.5f, w);
        m_openFrame = [this]
        {
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            device.BeginFrame(nullptr);
            device.BeginRenderPhase(kBackBufferPhase, nullptr, 0);
            device.SelectDepthStencilState(0, 0);
            m_drawsBefore = device.GetDrawCalls();
        };
        m_closeFrame = [this]
        {
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            m_lastDraws = device.GetDrawCalls() - m_drawsBefore;
            device.EndRenderPhase(kBackBufferPhase);
            device.EndFrame();
            glFinish();
        };
    }

    BenchRenderer m_renderer;
    bool m_withPictures = true;
    u32 m_perPanel = kPerPanel;
    UIScreen* m_screen = nullptr;
    Matrix m_view;
    Matrix m_perspective;
    Matrix m_orthographic;
    std::vector<Matrix> m_quadMatrices;
    std::vector<Vector> m_quadColours;
    std::vector<i32> m_quadKinds;
    std::vector<u32> m_quadBatches;
    std::vector<UIPicture*> m_pictures;
    std::unique_ptr<ResourceFont> m_font;
    std::vector<RecordedFontDraw> m_textDraws;
    std::unique_ptr<UIListRecipe> m_listRecipe;
    UIList* m_list = nullptr;
    UILayout* m_layout = nullptr;
    std::vector<Vector> m_layoutPlaces;
    u32 m_frame = 0;
    std::function<void()> m_openFrame;
    std::function<void()> m_closeFrame;
    u32 m_drawsBefore = 0;
    u32 m_lastDraws = 0;
    u32 m_lastHitAreas = 0;
    std::string m_error;
};

void BM_UIFrameOf500Elements(benchmark::State& state)
{
    UIFrameScene scene;
    if (!scene.Open(state.range(0) != 0, state.range(0) == 2, state.range(0) == 3,
                    state.range(0) == 4 ? kPerPanelOfTenThousand : kPerPanel))
    {
        state.SkipWithError(scene.Error().c_str());
        scene.Close();
        return;
    }
    RunDrawnFrames(state, scene, "the walk drew the frame in a different number of draws");
    state.counters["hit_areas"] = scene.HitAreasOfLastFrame();
    scene.Close();
}
// 1: pictures and plain elements; 0: plain elements only; 2: pictures,
// plain elements and 100 text boxes; 3: pictures and plain elements, a
// moving 200-entry list and a 100-child layout relaid every frame; 4: the
// first screen with 10,000 elements.
BENCHMARK(BM_UIFrameOf500Elements)
    ->Arg(1)
    ->Arg(0)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// ---- Character card ----

constexpr i32 kCardCanvasWidth = 1280;
constexpr i32 kCardCanvasHeight = 720;
constexpr u32 kCardDwellers = 6;
constexpr float kCardFrameSeconds = 1.0f / 60.0f;
const char* const kCardParameters[] = {"Hungry", "Tired", "Wounded", "Sick", "Morale"};

// Answers the personal-information request as a character's personality
// would: a sex and the sample's portraits.
class CardBenchPersonality : public DravonComponent
{
public:
    CardBenchPersonality(bool male, const char* portrait) : m_male(male), m_portrait(portrait)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        info->m_isMale = m_male;
        info->m_portraitTextureName = m_portrait;
    }

private:
    bool m_male;
    NameString m_portrait;
};

class CharacterCardScene
{
public:
    bool Open()
    {
        if (!m_renderer.Start("vx-card-frame-bench", kDisplayWidth, kDisplayHeight, m_error))
            return false;
        const std::string built = testsupport::SharedDataBuilds::Get().FolderFor(VX_DATA_SOURCE_DIR, m_error);
        if (built.empty())
            return false;
        // The shaders' own "common" stays: the card reads templates,
        // textures and nothing of the sample's common data.
        for (const databuild::ContainerSpec& spec : databuild::DataContainers())
        {
            if (std::strcmp(spec.mountName, "common") == 0)
                continue;
            const std::string path = "/" + built + "/" + spec.containerName + ".dat";
            if (!FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                  kContainerHashMultiplier, 8))
                return Fail("a data container does not mount");
        }
        if (!TemplateManager::Get().Init())
            return Fail("the template manager did not start");
        m_templatesStarted = true;
        if (!GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f),
                                     10.0f))
            return Fail("the entity manager did not start");
        m_managerStarted = true;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        const LanguageID english = LanguageTable::Get(LanguageTable::kEnglish).GUID;
        char key[128];
        for (const char* parameter : kCardParameters)
        {
            for (i32 level = 1; level <= 4; ++level)
            {
                std::snprintf(key, sizeof(key), "CharacterParameters/%s/Levels/%d", parameter, level);
                const std::u16string text = u"{fr|She is}{mr|He is} " + std::u16string(parameter, parameter +
                                            std::strlen(parameter)) + u" at level " + char16_t(u'0' + level);
                m_strings->SetString(key, english, text.c_str());
            }
        }
        BuildScene();
        BuildScreen();
        BuildCamera();
        RenderTaskStream::FlushTasks(true);
        if (m_card == nullptr || m_row == nullptr || m_row->GetElementCount() != static_cast<i32>(kCardDwellers))
            return Fail("the card or the row did not build from the recipe");
        // Both sides must find the texts, or neither composes anything.
        m_card->UpdateWithTimeStep(0.0f);
        if (DravonUICharacterInfo::GetStateListBuffer().Size() < 40)
            return Fail("the state list found no texts");
        return true;
    }

    void Close()
    {
        m_row = nullptr;
        m_card = nullptr;
        if (m_screen != nullptr)
        {
            m_screen->Release();
            m_screen = nullptr;
            RenderTaskStream::FlushTasks(true);
        }
        m_hud.reset();
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        m_scene.reset();
        if (g_stringManager == m_strings.get())
            g_stringManager = nullptr;
        m_strings.reset();
        if (m_managerStarted)
            GetEntityManager().Close();
        if (m_templatesStarted)
            TemplateManager::Get().UnloadAll();
        GetUIProperties().Clear();
        m_renderer.Stop();
    }

    void OurFrame()
    {
        // The row updates the focused portrait's own card.
        m_card->UpdateWithTimeStep(kCardFrameSeconds);
        m_row->Update();
        m_hud->UpdateClock();
        DrawScreen();
    }

    // The same per-frame work as a plain loop over what it knows already:
    // the parameter fields and level texts of both shown dwellers into one
    // reserved text, the property set, the tints sampled and set.
    void BaselineFrame()
    {
        for (const PlainCard& card : m_plainCards)
        {
            m_plainText.clear();
            char key[128];
            char value[32];
            const u32 form = card.dweller->HasTag("Male") ? kFormMasculine : kFormFeminine;
            for (const DravonItemParameterEntry& parameter : card.dweller->GetParameters())
            {
                UITextBase* field = nullptr;
                for (const PlainField& candidate : card.fields)
                    if (candidate.name == parameter.m_name)
                        field = candidate.text;
                if (field == nullptr)
                    continue;
                std::snprintf(value, sizeof(value), "%.2f [%d]", static_cast<double>(parameter.m_value),
                              parameter.m_level);
                field->SetText(value);
                std::snprintf(key, sizeof(key), "CharacterParameters/%s/Levels/%d", parameter.m_name.c_str(),
                              parameter.m_level);
                if (const unichar* text =
                        g_stringManager->GetGenderedString(key, kFormNone, form, LanguageID(), nullptr, true, false))
                {
                    m_plainText += text;
                    m_plainText += u'\n';
                }
            }
            GetUIProperties().SetTextUnicharPtr(m_stateListProperty, m_plainText.c_str());
            if (card.tint != nullptr && card.filter != nullptr)
            {
                Vector colour;
                card.tint->GetLinearColor(colour);
                card.filter->SetLinearColor(colour);
                card.tint->Advance(kCardFrameSeconds);
            }
        }
        PlainClock();
        DrawScreen();
    }

    u32 DrawsOfLastFrame() const { return m_lastDraws; }
    const std::string& Error() const { return m_error; }

private:
    struct PlainField
    {
        NameString name;
        UITextBase* text = nullptr;
    };
    struct PlainCard
    {
        DravonItemEntity* dweller = nullptr;
        std::vector<PlainField> fields;
        ColorEnvelopeEntity* tint = nullptr;
        UIElement* filter = nullptr;
    };

    bool Fail(const char* why)
    {
        m_error = why;
        return false;
    }

    void BuildScene()
    {
        m_template.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        m_scene = std::make_unique<DravonScene>();
        for (u32 d = 0; d < kCardDwellers; ++d)
        {
            auto* dweller = new DravonItemEntity();
            dweller->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
            dweller->SetParent(GetEntityManager().GetRootEntity());
            const bool male = d % 2 == 0;
            dweller->AddComponent(new CardBenchPersonality(male, male ? "UI/Portraits/Guard" : "UI/Portraits/Resident"));
            if (male)
                dweller->AddTag(NameString("Male"));
            for (u32 p = 0; p < std::size(kCardParameters); ++p)
            {
                DravonItemParameterEntry& entry =
                    dweller->GetParameters()[dweller->FindParameterIndex(NameString(kCardParameters[p]), true)];
                entry.m_level = static_cast<i32>(1 + (d + p) % 4);
                entry.m_value = 20.0f * static_cast<float>(entry.m_level) + 3.5f;
            }
            dweller->SetGroup(DRAVON_GROUP_DWELLER);
            m_scene->AddEntity(dweller);
            m_scene->AddDweller(dweller);
            m_dwellers.push_back(dweller);
        }
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(m_dwellers[2]);
    }

    // The clock's texts and dial as a plain loop sets them: the same
    // elements, the same strings.
    void PlainClock()
    {
        const DravonCurrentDateTime& now = GetDravonCurrentDateTime();
        char time[8];
        const u32 hours = now.m_time.m_hours > 12 ? now.m_time.m_hours - 12 : now.m_time.m_hours;
        std::snprintf(time, sizeof(time), "%02u:%02u", hours % 100u, now.m_time.m_minutes % 100u);
        if (m_plainClockValue != nullptr)
            m_plainClockValue->SetText(time);
        if (m_plainClockAmPm != nullptr)
            m_plainClockAmPm->SetText(now.m_time.m_hours < 12 ? "am" : "pm");
        if (m_plainClockDial != nullptr)
            m_plainClockDial->SetLinearColor(1.0f, 1.0f, 1.0f, now.m_progress);
        if (m_plainClockHand != nullptr)
            m_plainClockHand->SetRotation(0.0f, 0.0f, now.m_progress * 360.0f);
    }

    static UITextBase* PlainText(UIElement* element)
    {
        return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
    }

    void BuildScreen()
    {
        // The whole HUD of the game: its own card on "BOX" and its row on
        // "CHARACTER_SELECT", over the clock, the temperature and the
        // notices of "UI/HudUI".
        m_screen = new UIScreen();
        m_hud = std::make_unique<DravonUIHud>(nullptr);
        UIElement* root = m_hud->GetRoot();
        if (root == nullptr)
            return;
        m_screen->AddChild(root);
        m_hud->ShowCharacterInfo(true, m_dwellers[0]);
        m_card = m_hud->GetCharacterInfo();
        m_row = m_hud->GetCharacterSelect();
        if (m_card == nullptr || m_row == nullptr)
            return;
        m_row->Rebuild();
        m_plainClockValue = PlainText(m_hud->Find("VALUE"));
        m_plainClockAmPm = PlainText(m_hud->Find("AM_PM"));
        m_plainClockDial = m_hud->Find("PROGRESS");
        m_plainClockHand = m_hud->Find("HAND");
        // The plain loop's view of the same two cards.
        for (DravonUICharacterInfo* card : {m_card, m_row->GetInfo()})
        {
            if (card == nullptr)
                continue;
            PlainCard plain;
            plain.dweller = static_cast<DravonItemEntity*>(card->GetDweller());
            plain.tint = card->GetPhotoTint();
            plain.filter = card->GetRoot()->FindElementByName("PHOTO_FILTER");
            char name[64];
            for (const char* parameter : kCardParameters)
            {
                std::snprintf(name, sizeof(name), "Field%s", parameter);
                UIElement* field = card->GetRoot()->FindElementByName(name);
                if (field != nullptr && field->IsUITextBase())
                    plain.fields.push_back({NameString(parameter), static_cast<UITextBase*>(field)});
            }
            m_plainCards.push_back(plain);
        }
        m_plainText.reserve(512);
    }

    void BuildCamera()
    {
        const float w = static_cast<float>(kCardCanvasWidth);
        const float h = static_cast<float>(kCardCanvasHeight);
        m_perspective.LoadPerspectiveOffCenterLH(-w * 0.5f, w * 0.5f, h * 0.5f, -h * 0.5f, w, 10.0f * w);
        m_orthographic.LoadOrthoOffCenterLH(-w * 0.5f, w * 0.5f, h * 0.5f, -h * 0.5f, w, 10.0f * w);
        m_view.LoadTranslation(-w * 0.5f, -h * 0.5f, w);
        m_openFrame = [this]
        {
            RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
            device.BeginFrame(nullptr);
            device.BeginRenderPhase(kBackBufferPhase, nullptr, 0);
            device.SelectDepthStencilState(0, 0);
            m_drawsBefore = device.GetDrawCalls();
        };
        m_closeFrame = [this]
        {
            RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
            m_lastDraws = device.GetDrawCalls() - m_drawsBefore;
            device.EndRenderPhase(kBackBufferPhase);
            device.EndFrame();
            glFinish();
        };
    }

    void DrawScreen()
    {
        GetVornexRenderer().SetCameraMatrices(m_view, m_perspective, Matrix::ONE);
        m_screen->_PostFrameState(m_perspective, m_orthographic, Time::Now(), Time::Now(), kCardCanvasWidth,
                                  kCardCanvasHeight, 1.0f, 1.0f, Vector(0.5f, 0.5f, 0.0f, 1.0f));
        Post(m_openFrame);
        m_screen->_PostDraw();
        Post(m_closeFrame);
        RenderTaskStream::FlushTasks(true);
    }

    BenchRenderer m_renderer;
    bool m_templatesStarted = false;
    bool m_managerStarted = false;
    std::unique_ptr<StringManager> m_strings;
    DravonItemEntityTemplate m_template;
    std::unique_ptr<DravonScene> m_scene;
    std::vector<DravonItemEntity*> m_dwellers;
    UIScreen* m_screen = nullptr;
    std::unique_ptr<DravonUIHud> m_hud;
    // The HUD's own card and row.
    DravonUICharacterInfo* m_card = nullptr;
    DravonUICharacterSelect* m_row = nullptr;
    UITextBase* m_plainClockValue = nullptr;
    UITextBase* m_plainClockAmPm = nullptr;
    UIElement* m_plainClockDial = nullptr;
    UIElement* m_plainClockHand = nullptr;
    std::vector<PlainCard> m_plainCards;
    std::u16string m_plainText;
    NameString m_stateListProperty{"SelectedEntity_StateList"};
    Matrix m_view;
    Matrix m_perspective;
    Matrix m_orthographic;
    std::function<void()> m_openFrame;
    std::function<void()> m_closeFrame;
    u32 m_drawsBefore = 0;
    u32 m_lastDraws = 0;
    std::string m_error;
};

void BM_CharacterCardFrame(benchmark::State& state)
{
    CharacterCardScene scene;
    if (!scene.Open())
    {
        state.SkipWithError(scene.Error().c_str());
        scene.Close();
        return;
    }
    RunDrawnFrames(state, scene, "the card's frame and the plain one drew in different numbers of draws");
    ReportFrameRatio(state);
    scene.Close();
}
BENCHMARK(BM_CharacterCardFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// ---- End of character card ----
} // namespace

BENCHMARK_MAIN();
